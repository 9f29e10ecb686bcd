#include "gui/link_label.h"

#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
    : QLabel(text, parent), FOnClick(std::move(onClick))
{
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    setTextFormat(Qt::PlainText); // an address from the build or the settings, never markup
    setCursor(Qt::PointingHandCursor);
    setToolTip(text); // the whole address, where the label is too narrow for it
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) FOnClick();
    QLabel::mouseReleaseEvent(event);
}
