// The window icon made from the pixels decoded while building is the icon of the PNGs,
// pixel for pixel and in every size the windows show: a byte order or format mixed up
// in the build step, or pixels left from older PNGs, would show in every task bar.
#include "gui/window_icon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

TEST(WindowIcon, IsThePngsPixelForPixel)
{
    const QIcon icon = WindowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    ASSERT_EQ(sizes.size(), 4);
    for (const int size : {16, 32, 48, 64}) {
        const QImage png(QString::fromUtf8(QUILLMERE_ICONS "/quillmere-%1.png").arg(size));
        ASSERT_FALSE(png.isNull()) << size;
        ASSERT_TRUE(sizes.contains(QSize(size, size))) << size;
        // Both through a pixmap, as the window hands them to the display.
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage(), QPixmap::fromImage(png).toImage()) << size << " px";
    }
}
