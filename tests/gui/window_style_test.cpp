// The window's style draws the menu bar's overflow arrows as the style it wraps does,
// though it looks them up only when they are drawn.
#include "gui/window_style.h"

#include <QImage>
#include <QPixmap>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

TEST(WindowStyle, DrawsTheOverflowArrowsAsTheStyleItWraps)
{
    WindowStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> wrapped(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which :
        {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon deferred = style.standardIcon(which);
        const QIcon own = wrapped->standardIcon(which);
        ASSERT_FALSE(own.isNull()) << which;
        EXPECT_EQ(deferred.availableSizes(), own.availableSizes()) << which;
        for (const int size : {8, 16, 32})
            EXPECT_EQ(deferred.pixmap(size).toImage(), own.pixmap(size).toImage()) << which << " at " << size << " px";
    }
    EXPECT_EQ(style.standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage(),
        wrapped->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage())
        << "other icons as they are";
}
