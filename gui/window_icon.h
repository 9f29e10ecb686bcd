#pragma once
// The window icon, in the sizes the windows show (16 to 64 px; launchers take the
// installed theme icons instead), from pixels decoded while building: made at each
// start, four PNGs found a reader among the image plugins and were inflated, 4.3 M
// instructions before the first paint.

#include <QIcon>

/// One size of the icon: size x size pixels, ARGB32 in this machine's byte order.
struct WindowIconImage {
    int size;
    const unsigned char* argb;
};

extern const WindowIconImage WindowIconImages[];
extern const int WindowIconImageCount;

/// The icon, every size of it.
QIcon WindowIcon();
