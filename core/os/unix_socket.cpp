/*
 * Wraps the system's socket calls so that each end learns who the other is before it is handed a
 * connection. Connecting and listening both start with CheckOwnSocket, then build the address and
 * a non-blocking descriptor that a UnixSocket holds, so a throw on the way closes it. Once
 * connected, ConnectToSocket throws when the peer is another user, while Accept drops that
 * connection and takes the next. Setting up reports trouble by throwing; Send, Receive and
 * PeerUser return it as an Outcome.
 */
#include "core/os/unix_socket.h"

#include "core/os/system_calls.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/un.h>
#include <utility>

namespace {

[[noreturn]] void Fail(const std::string& what, int error) { throw std::runtime_error(what + ": " + std::strerror(error)); }

sockaddr_un AddressOf(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name keeps room for a closing zero, which the cleared structure supplies: with Linux's
    // 108 bytes, a path of 107 fits and one of 108 is refused.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        throw std::runtime_error("The socket path \"" + path + "\" is empty or longer than a socket's name can be");
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

int NewSocket()
{
    const int descriptor = SystemCalls.socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) Fail("Cannot make a local socket", errno);
    return descriptor;
}

// Connect, bind and listen in one shape: the socket's own call on the address.
int Call(int (*call)(int, const sockaddr*, socklen_t), int descriptor, const sockaddr_un& address)
{
    return call(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

// Waits up to wait for events on descriptor: false when the time ran out.
bool WaitFor(int descriptor, short events, std::chrono::milliseconds wait)
{
    pollfd file{.fd = descriptor, .events = events, .revents = 0};
    int ready;
    do ready = SystemCalls.poll(&file, 1, static_cast<int>(wait.count()));
    while (ready < 0 && errno == EINTR);
    // An error or a hang-up on the descriptor counts as ready too, so the caller's next send or
    // read is what reports it.
    return ready > 0;
}

} // namespace

UnixSocket::~UnixSocket()
{
    if (FDescriptor >= 0) SystemCalls.close(FDescriptor);
}

// The moved-from socket is left at -1, so only one of the two closes the descriptor.
UnixSocket::UnixSocket(UnixSocket&& other) noexcept : FDescriptor(std::exchange(other.FDescriptor, -1)) {}

UnixSocket& UnixSocket::operator=(UnixSocket&& other) noexcept
{
    // The descriptor held before goes to other and is closed when other ends.
    std::swap(FDescriptor, other.FDescriptor);
    return *this;
}

Outcome<> UnixSocket::Send(const std::string& bytes, std::chrono::milliseconds wait)
{
    // One deadline covers the whole message, however many partial sends it takes.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t count = SystemCalls.send(FDescriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count >= 0) {
            // The kernel may take only part: if 4096 of 10000 bytes go, the next turn sends the
            // remaining 5904 from there.
            sent += static_cast<std::size_t>(count);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN) return Failure{std::strerror(errno), errno};
        // Rounded down to whole milliseconds, so less than one left counts as time run out. A
        // failure here may come after part of bytes has been sent.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitFor(FDescriptor, POLLOUT, left)) return Failure{std::strerror(ETIMEDOUT), ETIMEDOUT};
    }
    return Done{};
}

Outcome<std::size_t> UnixSocket::Receive(std::string& into, std::chrono::milliseconds wait)
{
    // At most one wait is made: if the read after it still finds nothing, the call ends as timed
    // out. One call appends at most 4096 bytes, so a longer message takes several.
    bool waited = false;
    for (;;) {
        char buffer[4096];
        const ssize_t count = SystemCalls.read(FDescriptor, buffer, sizeof buffer);
        if (count >= 0) {
            into.append(buffer, static_cast<std::size_t>(count));
            return static_cast<std::size_t>(count);
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN) return Failure{std::strerror(errno), errno};
        if (waited || !WaitFor(FDescriptor, POLLIN, wait)) return Failure{std::strerror(ETIMEDOUT), ETIMEDOUT};
        waited = true;
    }
}

Outcome<uid_t> UnixSocket::PeerUser() const
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (SystemCalls.getsockopt(FDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return Failure{std::strerror(errno), errno};
    return credentials.uid;
}

// Connecting to a socket needs write permission on its file: one that the group or
// others may write to is open to them, whoever made it.
void CheckOwnSocket(const std::string& path)
{
    struct stat entry {};
    // lstat looks at the entry itself, so a symbolic link is refused as no socket even when it
    // leads to one. A missing file passes, as a listener is about to make it and a connection will
    // find it absent.
    if (SystemCalls.lstat(path.c_str(), &entry) != 0) {
        if (errno == ENOENT) return;
        Fail("Cannot look at the socket \"" + path + "\"", errno);
    }
    if (!S_ISSOCK(entry.st_mode)) throw std::runtime_error("\"" + path + "\" is no socket");
    if (entry.st_uid != SystemCalls.getuid()) throw std::runtime_error("The socket \"" + path + "\" belongs to another user");
    // Only the write bits count: mode 0644 passes, 0660 does not.
    if (entry.st_mode & (S_IWGRP | S_IWOTH)) throw std::runtime_error("The socket \"" + path + "\" may be opened by other users");
}

UnixSocket ConnectToSocket(const std::string& path)
{
    CheckOwnSocket(path);
    const sockaddr_un address = AddressOf(path);
    UnixSocket socket(NewSocket());
    if (Call(SystemCalls.connect, socket.Descriptor(), address) != 0) {
        // No file, or a file with no listener behind it: the empty socket also tells
        // SocketListener that it may replace the file.
        if (errno == ENOENT || errno == ECONNREFUSED) return {};
        // EAGAIN: the listener has not taken the connections before ours.
        Fail("No answer at the socket \"" + path + "\"", errno);
    }
    // CheckOwnSocket judged the file; this judges the process that answered. A peer whose user
    // cannot be read is refused as well.
    const Outcome<uid_t> peer = socket.PeerUser();
    if (!peer || *peer != SystemCalls.getuid())
        throw std::runtime_error("Another user's process listens at the socket \"" + path + "\"");
    return socket;
}

SocketListener::SocketListener(std::string path) : FPath(std::move(path))
{
    CheckOwnSocket(FPath);
    const sockaddr_un address = AddressOf(FPath);
    UnixSocket socket(NewSocket());
    // The file that bind makes takes the socket's own mode, less the umask: set before
    // it exists, it is never open to anyone else, not even for a moment.
    if (SystemCalls.fchmod(socket.Descriptor(), S_IRUSR | S_IWUSR) != 0) Fail("Cannot make a local socket owner-only", errno);
    if (Call(SystemCalls.bind, socket.Descriptor(), address) != 0) {
        // Only a name already taken leads on to the steps below; bind makes the file itself and
        // does not reuse one.
        if (errno != EADDRINUSE) Fail("Cannot listen at \"" + FPath + "\"", errno);
        // This connection is just a test and closes at once.
        if (ConnectToSocket(FPath)) throw std::runtime_error("Another listener answers at \"" + FPath + "\"");
        // No one answers there: the socket of one that ended without removing it.
        if (SystemCalls.unlink(FPath.c_str()) != 0 && errno != ENOENT)
            Fail("Cannot remove the old socket \"" + FPath + "\"", errno);
        if (Call(SystemCalls.bind, socket.Descriptor(), address) != 0) Fail("Cannot listen at \"" + FPath + "\"", errno);
    }
    if (SystemCalls.listen(socket.Descriptor(), 16) != 0) Fail("Cannot listen at \"" + FPath + "\"", errno);
    // Device and inode together identify the file just made, for the destructor to compare.
    struct stat entry {};
    if (SystemCalls.lstat(FPath.c_str(), &entry) == 0) {
        FDevice = entry.st_dev;
        FNode = entry.st_ino;
    }
    // Handed over last: a constructor that throws runs no destructor of its own, so until here the
    // local socket must do the closing.
    FDescriptor = socket.Release();
}

// The file is removed only while it is still the one this listener made: a listener
// started after this one was given up on may have replaced it.
SocketListener::~SocketListener()
{
    SystemCalls.close(FDescriptor);
    struct stat entry {};
    if (SystemCalls.lstat(FPath.c_str(), &entry) == 0 && entry.st_dev == FDevice && entry.st_ino == FNode)
        SystemCalls.unlink(FPath.c_str());
}

UnixSocket SocketListener::Accept()
{
    for (;;) {
        const int descriptor = SystemCalls.accept4(FDescriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            // These two concern one interrupted call or one lost connection, so the next is tried.
            // Any other error, such as EAGAIN with none waiting, gives the empty socket.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return {};
        }
        // Owned before the check, so a refused connection closes as the loop goes round.
        UnixSocket connection(descriptor);
        const Outcome<uid_t> peer = connection.PeerUser();
        if (peer && *peer == SystemCalls.getuid()) return connection;
    }
}

std::string UserSocketFolder()
{
    const uid_t user = SystemCalls.getuid();
    struct stat entry {};
    const auto ownAlone = [&](const std::string& folder) {
        return SystemCalls.lstat(folder.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode) && entry.st_uid == user
            && (entry.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    };
    // A relative path, or a folder that fails the check, is passed over without an error for the
    // one in /tmp.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/' && ownAlone(runtime)) return runtime;
    const std::string folder = "/tmp/quillmere-" + std::to_string(user);
    // User 1000 gets /tmp/quillmere-1000. A folder already there is accepted for now, and the
    // check below decides whether it will do.
    if (SystemCalls.mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        Fail("Cannot make the folder \"" + folder + "\"", errno);
    if (!ownAlone(folder)) throw std::runtime_error("The folder \"" + folder + "\" is not this user's alone");
    return folder;
}
