#include "gui/running_window.h"

#include "core/os/system_calls.h"
#include "gui/main_form.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <stdexcept>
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

bool IsOwnSocket(const QString& name)
{
    const QFileInfo entry(name);
    return !entry.exists() || entry.ownerId() == SystemCalls.getuid();
}

} // namespace

QString RunningWindowName(const std::string& appPath)
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::tempPath();
    const QByteArray place = QCryptographicHash::hash(QByteArray::fromStdString(appPath), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("%1/quillmere-%2-%3").arg(folder).arg(SystemCalls.getuid()).arg(QString::fromLatin1(place.left(16)));
}

bool HandToRunningWindow(const QString& name, const std::optional<QString>& text, std::chrono::milliseconds wait)
{
    if (!QFileInfo::exists(name)) return false;
    if (!IsOwnSocket(name)) throw std::runtime_error("The socket " + name.toStdString() + " belongs to another user");
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(static_cast<int>(wait.count()))) return false; // a window that ended without a word
    QByteArray request = Greeting;
    if (text) {
        const QByteArray bytes = text->toUtf8();
        if (bytes.size() > MostTextBytes) throw std::runtime_error("The text to look up is larger than 1 MiB");
        request += LookUp + QByteArray::number(bytes.size()) + "\n" + bytes;
    } else {
        request += Raise;
    }
    socket.write(request);
    QByteArray answer;
    while (answer.size() < Answer.size() && socket.waitForReadyRead(static_cast<int>(wait.count()))) answer += socket.readAll();
    if (answer != Answer) throw std::runtime_error("The running window does not answer at " + name.toStdString());
    return true;
}

RunningWindowServer::RunningWindowServer(const QString& name, QObject* parent) : QObject(parent), FServer(new QLocalServer(this))
{
    if (!IsOwnSocket(name)) throw std::runtime_error("The socket " + name.toStdString() + " belongs to another user");
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a window that ended without removing it answers no one: the
    // caller has tried it first.
    if (!FServer->listen(name) && FServer->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        FServer->listen(name);
    }
    if (!FServer->isListening())
        throw std::runtime_error("Cannot listen at " + name.toStdString() + ": " + FServer->errorString().toStdString());
    connect(FServer, &QLocalServer::newConnection, this, &RunningWindowServer::Accept);
}

RunningWindowServer::~RunningWindowServer() { FServer->close(); }

void RunningWindowServer::SetWindow(TMainForm* window)
{
    FWindow = window;
    Deliver();
}

void RunningWindowServer::Accept()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        if (socket->bytesAvailable() > 0) Read(socket);
    }
}

// The bytes gather on the connection until the request is whole; one that cannot be
// a request is dropped unanswered.
void RunningWindowServer::Read(QLocalSocket* socket)
{
    const QByteArray bytes = socket->property("request").toByteArray() + socket->readAll();
    std::optional<QString> text;
    switch (ParseRequest(bytes, text)) {
    case Parsed::Incomplete:
        socket->setProperty("request", bytes);
        return;
    case Parsed::Malformed:
        socket->abort();
        return;
    case Parsed::Done:
        break;
    }
    socket->setProperty("request", QByteArray());
    socket->write(Answer);
    socket->flush();
    socket->disconnectFromServer();
    FPending = true;
    FPendingText = text ? text : FPendingText;
    Deliver();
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
