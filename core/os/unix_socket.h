#pragma once
// Unix-domain stream sockets between the programs of one user: a listener at a path in
// a folder only that user can write to, the socket file itself owner-only, and the user
// at the other end checked on both sides, so that no other user can plant a socket for
// us to talk to or talk to ours. Descriptors never block; waits are polls with a limit.

#include "core/os/outcome.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <utility>

/// One connected socket, closed with it.
class UnixSocket {
public:
    UnixSocket() = default;
    explicit UnixSocket(int descriptor) : FDescriptor(descriptor) {}
    ~UnixSocket();
    UnixSocket(UnixSocket&& other) noexcept;
    UnixSocket& operator=(UnixSocket&& other) noexcept;

    explicit operator bool() const { return FDescriptor >= 0; }
    int Descriptor() const { return FDescriptor; }
    /// The descriptor, no longer closed by this socket.
    int Release() { return std::exchange(FDescriptor, -1); }

    /// Sends all of bytes within wait; never raises SIGPIPE when the other end is gone.
    Outcome<> Send(const std::string& bytes, std::chrono::milliseconds wait);
    /// Appends to into what has arrived, waiting up to wait for the first byte: the
    /// count appended, 0 when the other end has closed. A wait that ends with nothing
    /// is a failure with ETIMEDOUT.
    Outcome<std::size_t> Receive(std::string& into, std::chrono::milliseconds wait);
    /// The user of the process at the other end.
    Outcome<uid_t> PeerUser() const;

private:
    int FDescriptor = -1;
};

/// Throws std::runtime_error unless path is nothing, or a socket of this user that no
/// other user may open.
void CheckOwnSocket(const std::string& path);

/// Connects to the listener at path: an empty socket when none listens there (no
/// file, or one left by a listener that ended). Throws std::runtime_error when path is
/// no socket of this user's alone, or another user's process answers there.
UnixSocket ConnectToSocket(const std::string& path);

/// Listens at path while it lives, and removes its socket file at the end.
class SocketListener {
public:
    /// Replaces a socket file that no one answers at any more (a listener that was
    /// killed). Throws std::runtime_error saying why it cannot listen: the path is not
    /// this user's socket alone, or a listener answers there already.
    explicit SocketListener(std::string path);
    ~SocketListener();
    SocketListener(const SocketListener&) = delete;
    SocketListener& operator=(const SocketListener&) = delete;

    int Descriptor() const { return FDescriptor; }
    /// The next connection waiting from this user; an empty socket when none waits.
    /// Connections of other users are closed unanswered.
    UnixSocket Accept();

private:
    std::string FPath;
    int FDescriptor = -1;
    dev_t FDevice = 0;
    ino_t FNode = 0;
};

/// The folder for this user's sockets: $XDG_RUNTIME_DIR when it is this user's and no
/// one else may write to it, else a folder of this user's own in /tmp, made
/// owner-only. Throws std::runtime_error when that one belongs to someone else or
/// others may write to it.
std::string UserSocketFolder();
