/*
 * Keeps a progress within a maximum and paints it as a bar with its percentage; the setters only
 * queue a paint, which reads both values afresh.
 */
#include "gui/gauge.h"

#include <QPainter>

#include <algorithm>

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetMaxValue(std::int64_t maxValue)
{
    FMaxValue = std::max<std::int64_t>(maxValue, 0);
    // A lower maximum pulls the progress down with it: 80 under a new maximum of 50 becomes 50.
    SetProgress(FProgress);
    // Needed even when SetProgress returns early, since the same progress is now another share of
    // the bar.
    update();
}

void TGauge::SetProgress(std::int64_t progress)
{
    const std::int64_t kept = std::clamp<std::int64_t>(progress, 0, FMaxValue);
    if (kept == FProgress) return;
    FProgress = kept;
    update();
}

// Rounds down, so 999 of 1000 shows 99%.
int TGauge::PercentDone() const { return FMaxValue == 0 ? 0 : static_cast<int>(FProgress * 100 / FMaxValue); }

QString TGauge::Text() const { return QString::number(PercentDone()) + QLatin1Char('%'); }

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(inside, Qt::white);
    const double done = FMaxValue == 0 ? 0.0 : static_cast<double>(FProgress) / static_cast<double>(FMaxValue);
    QRect bar = inside;
    bar.setWidth(static_cast<int>(inside.width() * done));
    painter.fillRect(bar, QColor(0x87, 0xCE, 0xEB));
    painter.setPen(Qt::black);
    painter.drawText(inside, Qt::AlignCenter, Text());
}
