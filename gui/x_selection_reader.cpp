#include "gui/x_selection_reader.h"

#include "core/encoding/ansi_codepage.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

} // namespace

// The display is the one Qt opened: Qt's X platform takes it from DISPLAY, as here.
XSelectionReader* XSelectionReader::Open(QObject* parent)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return new XSelectionReader(connection, parent);
}

XSelectionReader::XSelectionReader(xcb_connection_t* connection, QObject* parent)
    : QObject(parent),
      FConnection(connection),
      FNotifier(new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this)),
      FDeadline(new QTimer(this))
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
    FWindow = xcb_generate_id(FConnection);
    xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FWindow, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        screen->root_visual, 0, nullptr);
    FClipboard = Atom(FConnection, "CLIPBOARD");
    FUtf8 = Atom(FConnection, "UTF8_STRING");
    for (unsigned i = 0; i < std::size(FProperties); ++i)
        FProperties[i] = Atom(FConnection, ("QUILLMERE_SELECTION_" + std::to_string(i)).c_str());
    xcb_flush(FConnection);
    FDeadline->setSingleShot(true);
    FDeadline->setInterval(AnswerMilliseconds);
    connect(FDeadline, &QTimer::timeout, this, [this] { FOpen = false; });
    connect(FNotifier, &QSocketNotifier::activated, this, &XSelectionReader::Serve);
}

XSelectionReader::~XSelectionReader() { xcb_disconnect(FConnection); }

void XSelectionReader::Request(QClipboard::Mode mode)
{
    FRequest = (FRequest + 1) % std::size(FProperties);
    FOpen = true;
    const xcb_atom_t selection = mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : FClipboard;
    xcb_convert_selection(FConnection, FWindow, selection, FUtf8, FProperties[FRequest], XCB_CURRENT_TIME);
    xcb_flush(FConnection);
    FDeadline->start();
    Serve(); // events the last reply brought along are already read from the socket
}

void XSelectionReader::Serve()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(FConnection)) {
        if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            if (notify->property != XCB_ATOM_NONE) {
                Take(notify->property);
            } else if (FOpen) {
                FOpen = false; // refused: the owner has no text
                FDeadline->stop();
            }
        }
        std::free(event);
    }
}

// The answer is on the window's property; the X server, not the owner, hands it over.
void XSelectionReader::Take(xcb_atom_t property)
{
    const bool current = FOpen && property == FProperties[FRequest];
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 1, FWindow, property, XCB_GET_PROPERTY_TYPE_ANY, 0, MostBytes / 4), nullptr);
    if (!current || !reply) {
        std::free(reply);
        return;
    }
    FOpen = false;
    FDeadline->stop();
    // Anything but the whole of a UTF8_STRING (an image, a transfer in pieces, bytes
    // that are no UTF-8) is no text to look up.
    const std::string bytes(
        static_cast<const char*>(xcb_get_property_value(reply)), static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    const bool text = reply->type == FUtf8 && reply->format == 8 && reply->bytes_after == 0 && IsValidUtf8(bytes);
    std::free(reply);
    if (text) emit Answered(QString::fromStdString(bytes));
}
