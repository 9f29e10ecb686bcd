#pragma once
// One window per user and program folder: a second start hands its text to the window
// that runs already, over a local socket that only this user can open, and that
// window comes forward and searches it, instead of a second window loading the
// dictionary again. The text travels as counted bytes of data, never as a command.

#include "core/os/unix_socket.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

class QSocketNotifier;
class TMainForm;

/// The socket of the window of this user and this program folder (appPath): a path in
/// the user's runtime folder ($XDG_RUNTIME_DIR), or else in a folder of the user's own
/// in /tmp. Throws std::runtime_error when there is no such folder that is the user's
/// alone.
QString RunningWindowName(const std::string& appPath);

/// Hands text (or, without it, only the wish to see the window) to the window that
/// listens at name. False when none listens there. Throws std::runtime_error when a
/// socket is there but is not this user's, or its window does not answer within wait.
bool HandToRunningWindow(const QString& name, const std::optional<QString>& text, std::chrono::milliseconds wait);

/// The running window's side: listens at name while it lives. What arrives before
/// the window is set (while it loads the dictionary) waits for it, the latest text
/// winning.
class RunningWindowServer final : public QObject {
    Q_OBJECT

public:
    /// Listens at name, owner-only, replacing a socket that no window answers at any
    /// more (one that crashed). Throws std::runtime_error saying why it cannot listen.
    explicit RunningWindowServer(const QString& name, QObject* parent = nullptr);
    ~RunningWindowServer() override;

    /// The window to bring forward; requests that came before now reach it.
    void SetWindow(TMainForm* window);

private:
    struct Connection;
    void Accept();
    void Read(int descriptor);
    void Drop(int descriptor);
    void Deliver();

    SocketListener FListener;
    QSocketNotifier* FAccepting;
    std::map<int, std::unique_ptr<Connection>> FConnections; // by descriptor
    QPointer<TMainForm> FWindow;
    bool FPending = false; // a request waits for the window
    std::optional<QString> FPendingText;
};
