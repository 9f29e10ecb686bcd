/*
 * Puts off loading the two toolbar extension arrows by answering a request for them with an icon
 * whose engine holds just the base style and the icon's id. The first call that needs pixels or
 * sizes fetches the real icon through Icon(), which keeps it for later calls. Other standard icons
 * go straight to QProxyStyle.
 */
#include "gui/window_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

#include <optional>

namespace {

// The style's icon, asked for at the first question that needs its pixels.
class DeferredStandardIcon final : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which) : FStyle(style), FWhich(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return Icon().pixmap(size, mode, state); }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return Icon().availableSizes(mode, state); }
    // Answered without Icon(), as fetching the image to test for it would undo the delay.
    bool isNull() override { return false; } // the styles draw both arrows
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& Icon()
    {
        // An empty QIcon, stored when the style is already gone, also fills the optional, so the
        // lookup runs once per engine.
        if (!FIcon) FIcon = FStyle ? FStyle->standardIcon(FWhich) : QIcon();
        return *FIcon;
    }

    // Turns null when the style is destroyed, since an icon may outlive it.
    QPointer<const QStyle> FStyle;
    QStyle::StandardPixmap FWhich;
    std::optional<QIcon> FIcon;
};

} // namespace

WindowStyle::WindowStyle(QStyle* base) : QProxyStyle(base) {}

QIcon WindowStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredStandardIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}
