#pragma once
// Reads the X clipboard and selection beside the window, on an X connection of its
// own: Qt's own read waits for the owner on the window's connection, and an owner
// that never answers then holds every keystroke for seconds. Here a request is sent,
// its answer is taken when it comes, as any other event, and an owner that does not
// answer in time is given up; nothing ever waits for it.

#include <QClipboard>
#include <QObject>
#include <QString>

#include <xcb/xcb.h>

class QSocketNotifier;
class QTimer;

class XSelectionReader final : public QObject {
    Q_OBJECT

public:
    /// How long an owner has to answer.
    static constexpr int AnswerMilliseconds = 250;
    /// The most bytes taken: more is a passage, not a word to look up.
    static constexpr std::uint32_t MostBytes = 4096;

    /// A reader of the X display the application shows its windows on, owned by
    /// parent, or nullptr where there is none (another platform, or no connection).
    static XSelectionReader* Open(QObject* parent);
    ~XSelectionReader() override;

    /// Asks the owner of the clipboard or the selection for its text as UTF-8. A
    /// request still open is abandoned: its answer, when it comes, is ignored.
    void Request(QClipboard::Mode mode);

signals:
    /// The text that answered the last request: plain text in valid UTF-8, as the
    /// owner gave it. An owner that refuses, gives anything else, or does not answer
    /// in time gives no signal.
    void Answered(const QString& text);

private:
    XSelectionReader(xcb_connection_t* connection, QObject* parent);
    void Serve();
    void Take(xcb_atom_t property);

    xcb_connection_t* FConnection;
    xcb_window_t FWindow = 0;
    xcb_atom_t FClipboard = 0;
    xcb_atom_t FUtf8 = 0;
    /// Each request has a property of its own, so that a late answer to an abandoned
    /// one is told apart.
    xcb_atom_t FProperties[4] = {};
    unsigned FRequest = 0;
    bool FOpen = false;
    QSocketNotifier* FNotifier;
    QTimer* FDeadline;
};
