#pragma once
// The style the application chose (the desktop's, or one named by -style or
// QT_STYLE_OVERRIDE), but for the menu bar's overflow arrow, which is looked up
// when it is first drawn rather than when the menu bar is made: the style finds its
// image by asking every image plugin installed, 2.5 M instructions and a file read per
// plugin before the first paint, for a button that shows only when the window is too
// narrow for its menus.

#include <QProxyStyle>

class WindowStyle final : public QProxyStyle {
public:
    /// Wraps base, and owns it.
    explicit WindowStyle(QStyle* base);

    QIcon standardIcon(
        StandardPixmap which, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
};
