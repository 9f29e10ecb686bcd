#include "gui/window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtMath>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyOf = std::unique_ptr<Reply, FreeReply>;

} // namespace

std::optional<QRect> WindowManagerFrame(const QWidget& window)
{
    // Other platforms may offer the same interface without a connection behind it.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.isVisible()) return std::nullopt;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return std::nullopt;
    // The frame is the root's child that holds the window, however deep the manager
    // nests it; a window that is the root's child itself is not framed.
    const auto own = static_cast<xcb_window_t>(window.winId());
    xcb_window_t outer = own;
    for (;;) {
        const ReplyOf<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, outer), nullptr));
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root) break;
        outer = tree->parent;
    }
    if (outer == own) return std::nullopt;
    const ReplyOf<xcb_get_geometry_reply_t> frame(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, outer), nullptr));
    if (!frame) return std::nullopt;
    // Measured outwards: a frame of an odd number of pixels at a scale factor of 2 is
    // taken whole rather than cut short by rounding.
    const qreal ratio = window.devicePixelRatioF();
    const int left = qFloor(frame->x / ratio), top = qFloor(frame->y / ratio);
    const int border = 2 * frame->border_width;
    const int right = qCeil((frame->x + frame->width + border) / ratio);
    const int bottom = qCeil((frame->y + frame->height + border) / ratio);
    return QRect(left, top, right - left, bottom - top);
}
