#pragma once
// Where a window manager's frame around a window lies, asked of the X server itself:
// Qt learns the frame of a window framed after it was placed only at some later event,
// so a place checked at once would be checked without it.

#include <QRect>

#include <optional>

class QWidget;

/// The frame around window in the screen's logical pixels, when the window is shown on
/// X and a window manager has framed it; nothing otherwise.
std::optional<QRect> WindowManagerFrame(const QWidget& window);
