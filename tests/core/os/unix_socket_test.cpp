// One user's local sockets without any window: the folder they are made in, bytes
// both ways, and the listener's file, replaced when stale and removed only while it
// is the listener's own.
#include "core/os/unix_socket.h"

#include "core/os/system_calls.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scoped_value.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

TEST(UnixSocket, TheFolderIsTheUsersRuntimeFolderOnlyWhenNoOneElseMayWriteThere)
{
    const TempDir dir;
    const std::string fallback = "/tmp/quillmere-" + std::to_string(::getuid());
    const struct {
        const char* name;
        mode_t mode;
        const char* runtime; // nullptr: unset; "": the test's folder
        std::string expected;
    } cases[] = {
        {"the runtime folder, owner-only", 0700, "", dir.Path().string()},
        {"the runtime folder, the group may write", 0770, "", fallback},
        {"the runtime folder, anyone may write", 0777, "", fallback},
        {"no runtime folder", 0700, nullptr, fallback},
        {"a relative runtime folder", 0700, "relative", fallback},
    };
    for (const auto& c : cases) {
        std::filesystem::permissions(dir.Path(), std::filesystem::perms(c.mode));
        const std::optional<std::string> runtime
            = c.runtime ? std::optional<std::string>(*c.runtime ? c.runtime : dir.Path().string()) : std::nullopt;
        const ScopedEnvironment variable("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(UserSocketFolder(), c.expected) << c.name;
    }
    struct stat entry {};
    ASSERT_EQ(::lstat(fallback.c_str(), &entry), 0);
    EXPECT_EQ(entry.st_mode & 077, 0u) << "the folder made in /tmp is the user's alone";
}

TEST(UnixSocket, AFolderInTmpOfAnotherUserIsRefused)
{
    const ScopedEnvironment variable("XDG_RUNTIME_DIR", std::nullopt);
    // The folder of "the next user" is made, as this user; seen as that user, it is
    // not theirs.
    const ScopedValue user(
        SystemCalls.getuid, +[] { return ::getuid() + 1; });
    const std::string folder = "/tmp/quillmere-" + std::to_string(::getuid() + 1);
    const bool madeHere = !std::filesystem::exists(folder);
    EXPECT_THROW(UserSocketFolder(), std::runtime_error);
    if (madeHere) std::filesystem::remove(folder);
}

TEST(UnixSocket, BytesGoBothWaysAndTheListenersFileGoesWithIt)
{
    const TempDir dir;
    const std::string path = (dir.Path() / "socket").string();
    EXPECT_FALSE(bool(ConnectToSocket(path))) << "no one listens";
    {
        SocketListener listener(path);
        EXPECT_FALSE(bool(listener.Accept())) << "no one waits";
        UnixSocket client = ConnectToSocket(path);
        ASSERT_TRUE(bool(client));
        UnixSocket server = listener.Accept();
        ASSERT_TRUE(bool(server));
        EXPECT_EQ(*server.PeerUser(), ::getuid());
        ASSERT_TRUE(bool(client.Send("ping", 1s)));
        std::string received;
        ASSERT_TRUE(bool(server.Receive(received, 1s)));
        EXPECT_EQ(received, "ping");
        EXPECT_EQ(server.Receive(received, 0ms).Error(), ETIMEDOUT) << "nothing more yet";
        client = UnixSocket();
        EXPECT_EQ(*server.Receive(received, 1s), 0u) << "the other end closed";
        EXPECT_FALSE(bool(server.Send("late", 1s))) << "no SIGPIPE, a failure";
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "removed with its listener";

    // A listener whose file was replaced by a later one's leaves that one be.
    auto first = std::make_unique<SocketListener>(path);
    std::filesystem::remove(path);
    SocketListener second(path);
    first.reset();
    EXPECT_TRUE(bool(ConnectToSocket(path))) << "the second still listens";
}

} // namespace
