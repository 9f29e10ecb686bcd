/*
 * Paints a QLabel's text cut to the present width. ShownText is worked out again at each paint, so
 * text() stays whole and a wider label shows more of it.
 */
#include "gui/elided_label.h"

#include <QPainter>
#include <QStyle>

QString ElidedLabel::ShownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()); }

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize whole = QLabel::minimumSizeHint();
    return {std::min(whole.width(), fontMetrics().horizontalAdvance(QStringLiteral("0,000…"))), whole.height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(
        &painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(), ShownText(), foregroundRole());
}
