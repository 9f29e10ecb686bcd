// A clipboard owner that misbehaves, for the tests and the benchmark of clipboard
// watching: it owns the X clipboard (CLIPBOARD) and then
//   silent           never answers a request for its content;
//   churn N LAST     changes it 100 times a second, N times, the last time to LAST,
//                    and answers every request with the text of the moment;
//   binary           answers with bytes that are no UTF-8 text.
// It prints "ready" once it owns the clipboard, "settled" after its last change, and
// runs until it is killed.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void Say(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "silent" && mode != "binary" && !(mode == "churn" && argc == 4)) {
        std::fprintf(stderr, "usage: %s silent | binary | churn N LAST\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = Atom(connection, "CLIPBOARD");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    const xcb_atom_t targets = Atom(connection, "TARGETS");

    const int changes = mode == "churn" ? std::atoi(argv[2]) : 0;
    const std::string last = mode == "churn" ? argv[3] : "";
    int changed = 0;
    std::string text = mode == "binary" ? std::string("猫\xFF\xFE\x00\x81\xC0\x80", 9) : "猫";
    const auto take = [&] {
        xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
        xcb_flush(connection);
    };
    take();
    Say("ready");
    auto next = std::chrono::steady_clock::now();
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        if (changed < changes && std::chrono::steady_clock::now() >= next) {
            ++changed;
            text = changed == changes ? last : "猫" + std::to_string(changed);
            take();
            if (changed == changes) Say("settled");
            next += std::chrono::milliseconds(10);
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST && mode != "silent") {
                const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
                xcb_selection_notify_event_t answer{};
                answer.response_type = XCB_SELECTION_NOTIFY;
                answer.time = request->time;
                answer.requestor = request->requestor;
                answer.selection = request->selection;
                answer.target = request->target;
                answer.property = request->property;
                if (request->target == targets) {
                    const xcb_atom_t offered[] = {targets, utf8};
                    xcb_change_property(
                        connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property, XCB_ATOM_ATOM, 32, 2, offered);
                } else if (request->target == utf8) {
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property, utf8, 8,
                        static_cast<uint32_t>(text.size()), text.data());
                } else {
                    answer.property = XCB_ATOM_NONE;
                }
                xcb_send_event(
                    connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&answer));
                xcb_flush(connection);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection)) return 1;
        ::poll(&descriptor, 1, 1);
    }
}
