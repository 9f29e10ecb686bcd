// The bar gauge: its percentage and how much of it the bar fills, read back from a
// rendering, for progress within, above and without a range.
#include "gui/gauge.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr QRgb SkyBlue = 0xFF87CEEB;

// The width of the sky-blue bar along the gauge's top inner row, which the text never
// reaches.
int BarWidth(TGauge& gauge)
{
    QImage image(gauge.size(), QImage::Format_ARGB32);
    gauge.render(&image);
    int width = 0;
    while (width + 1 < image.width() && image.pixel(width + 1, 1) == SkyBlue) ++width;
    return width;
}

} // namespace

TEST(Gauge, FillsAndWritesTheShareDone)
{
    struct Case {
        std::int64_t maxValue, progress;
        int percent, barWidth;
    };
    // 102 pixels wide: a border pixel at each side and 100 inside.
    for (const Case& c : {Case{100, 0, 0, 0}, Case{2097152, 524288, 25, 25}, Case{3, 2, 66, 66}, Case{100, 250, 100, 100},
             Case{0, 5243, 0, 0}, Case{3000000000LL, 2999999999LL, 99, 99}}) {
        TGauge gauge(nullptr);
        gauge.resize(102, 25);
        gauge.SetMaxValue(c.maxValue);
        gauge.SetProgress(c.progress);
        EXPECT_EQ(gauge.PercentDone(), c.percent) << c.maxValue << " " << c.progress;
        EXPECT_EQ(gauge.Text(), QString::number(c.percent) + "%");
        EXPECT_EQ(BarWidth(gauge), c.barWidth) << c.maxValue << " " << c.progress;
    }
}

TEST(Gauge, AnEmptyRangeLaterFilledKeepsTheProgressWithinIt)
{
    TGauge gauge(nullptr);
    gauge.SetMaxValue(0);
    gauge.SetProgress(50);
    EXPECT_EQ(gauge.Progress(), 0);
    gauge.SetMaxValue(200);
    gauge.SetProgress(300);
    EXPECT_EQ(gauge.Progress(), 200);
    gauge.SetMaxValue(100);
    EXPECT_EQ(gauge.Progress(), 100);
}
