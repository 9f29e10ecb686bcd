#include "gui/running_window.h"

#include "core/os/system_calls.h"
#include "gui/main_form.h"

#include <QCryptographicHash>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// A request: the greeting line, then "RAISE\n", or "LOOKUP <bytes>\n" and that many
// bytes of UTF-8 text. The answer is "OK\n" once the window has it.
const QByteArray Greeting = "QUILLMERE 1\n";
const QByteArray Raise = "RAISE\n";
const QByteArray LookUp = "LOOKUP ";
const QByteArray Answer = "OK\n";
// A keyword is a word or a sentence; anything far larger is no keyword, and a
// connection that sends it is dropped.
constexpr qsizetype MostTextBytes = 1 << 20;

enum class Parsed { Incomplete, Done, Malformed };

// The request in bytes, when it is whole: text is set for LOOKUP.
Parsed ParseRequest(const QByteArray& bytes, std::optional<QString>& text)
{
    const QByteArray head = bytes.left(Greeting.size());
    if (!Greeting.startsWith(head)) return Parsed::Malformed;
    if (bytes.size() <= Greeting.size()) return Parsed::Incomplete;
    const QByteArray rest = bytes.mid(Greeting.size());
    if (rest.startsWith('R')) {
        if (!Raise.startsWith(rest.left(Raise.size()))) return Parsed::Malformed;
        if (rest.size() < Raise.size()) return Parsed::Incomplete;
        text.reset();
        return rest.size() == Raise.size() ? Parsed::Done : Parsed::Malformed;
    }
    if (!LookUp.startsWith(rest.left(LookUp.size()))) return Parsed::Malformed;
    const qsizetype lineEnd = rest.indexOf('\n');
    if (lineEnd < 0) return rest.size() > LookUp.size() + 8 ? Parsed::Malformed : Parsed::Incomplete;
    bool number = false;
    const QByteArray count = rest.mid(LookUp.size(), lineEnd - LookUp.size());
    const qsizetype size = count.toLongLong(&number);
    if (!number || size < 0 || size > MostTextBytes || count.startsWith('+') || count.startsWith('-')) return Parsed::Malformed;
    const qsizetype have = rest.size() - lineEnd - 1;
    if (have < size) return Parsed::Incomplete;
    if (have > size) return Parsed::Malformed;
    text = QString::fromUtf8(rest.mid(lineEnd + 1));
    return Parsed::Done;
}

} // namespace

// A request gathers on its connection until it is whole.
struct RunningWindowServer::Connection {
    UnixSocket socket;
    QSocketNotifier* notifier;
    std::string request;
};

QString RunningWindowName(const std::string& appPath)
{
    const QByteArray place = QCryptographicHash::hash(QByteArray::fromStdString(appPath), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("%1/quillmere-%2-%3")
        .arg(QString::fromStdString(UserSocketFolder()))
        .arg(SystemCalls.getuid())
        .arg(QString::fromLatin1(place.left(16)));
}

bool HandToRunningWindow(const QString& name, const std::optional<QString>& text, std::chrono::milliseconds wait)
{
    UnixSocket socket = ConnectToSocket(name.toStdString());
    if (!socket) return false; // no window, or one that ended without a word
    QByteArray request = Greeting;
    if (text) {
        const QByteArray bytes = text->toUtf8();
        if (bytes.size() > MostTextBytes) throw std::runtime_error("The text to look up is larger than 1 MiB");
        request += LookUp + QByteArray::number(bytes.size()) + "\n" + bytes;
    } else {
        request += Raise;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const auto left = [&] {
        return std::max(std::chrono::milliseconds(0),
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    };
    std::string answer;
    bool answered = bool(socket.Send(request.toStdString(), left()));
    while (answered && answer.size() < std::size_t(Answer.size())) {
        const Outcome<std::size_t> received = socket.Receive(answer, left());
        answered = received && *received > 0;
    }
    if (answer != Answer.toStdString()) throw std::runtime_error("The running window does not answer at " + name.toStdString());
    return true;
}

RunningWindowServer::RunningWindowServer(const QString& name, QObject* parent)
    : QObject(parent),
      FListener(name.toStdString()),
      FAccepting(new QSocketNotifier(FListener.Descriptor(), QSocketNotifier::Read, this))
{
    connect(FAccepting, &QSocketNotifier::activated, this, &RunningWindowServer::Accept);
}

// Each notifier is put out before its descriptor is closed.
RunningWindowServer::~RunningWindowServer()
{
    FAccepting->setEnabled(false);
    for (auto& [descriptor, connection] : FConnections) connection->notifier->setEnabled(false);
}

void RunningWindowServer::SetWindow(TMainForm* window)
{
    FWindow = window;
    Deliver();
}

void RunningWindowServer::Accept()
{
    while (UnixSocket socket = FListener.Accept()) {
        const int descriptor = socket.Descriptor();
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        FConnections[descriptor] = std::make_unique<Connection>(Connection{std::move(socket), notifier, {}});
        connect(notifier, &QSocketNotifier::activated, this, [this, descriptor] { Read(descriptor); });
    }
}

// The bytes gather on the connection until the request is whole; one that cannot be
// a request, or ends before it is whole, is dropped unanswered.
void RunningWindowServer::Read(int descriptor)
{
    Connection& connection = *FConnections.at(descriptor);
    const Outcome<std::size_t> received = connection.socket.Receive(connection.request, std::chrono::milliseconds(0));
    if (!received && received.Error() == ETIMEDOUT) return; // woken with nothing to read
    std::optional<QString> text;
    const Parsed parsed = received ? ParseRequest(QByteArray::fromStdString(connection.request), text) : Parsed::Malformed;
    if (parsed == Parsed::Incomplete && *received > 0) return;
    if (parsed == Parsed::Done) {
        // Three bytes on a fresh connection: the socket's buffer always has room.
        (void)connection.socket.Send(Answer.toStdString(), std::chrono::milliseconds(100));
        FPending = true;
        FPendingText = text ? text : FPendingText;
    }
    Drop(descriptor);
    Deliver();
}

void RunningWindowServer::Drop(int descriptor)
{
    const auto found = FConnections.find(descriptor);
    found->second->notifier->setEnabled(false);
    found->second->notifier->deleteLater();
    FConnections.erase(found);
}
// Brought forward, from behind other windows or from the task bar, with the text
// searched as if typed and entered.
void RunningWindowServer::Deliver()
{
    if (!FPending || !FWindow) return;
    FPending = false;
    const std::optional<QString> text = std::exchange(FPendingText, std::nullopt);
    FWindow->setWindowState(FWindow->windowState() & ~Qt::WindowMinimized);
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
    if (text) FWindow->LookUp(*text);
}
