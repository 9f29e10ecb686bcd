// A second start and the window that runs already: the text handed over as data and
// searched there, the window brought forward, a socket only its user can open and
// one left by a killed window replaced; and, with the real program, a start with and
// without a window running, after a window was killed, and without a display.
#include "gui/running_window.h"

#include "core/os/system_calls.h"
#include "gui/main_form.h"
#include "gui/start_options.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_steps.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scoped_program.h"
#include "tests/support/scoped_value.h"
#include "tests/support/temp_dir.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>

namespace {

using namespace std::chrono_literals;

// Exercises the hand-over between two starts of the program at three levels. Inside this process a
// server listens on a socket file in a temporary folder, and it can take text before SetWindow
// gives it a window to search in. The option parser is run on argument arrays made by hand. Last,
// a copy of the real program is started as separate processes, which meet at a socket name derived
// from their folder. In the records here 猫 is found in record 0 and RAISE in record 1.
const std::string Records = Euc("ねこ [猫] /(n) cat/\n") + "RAISE /(n) a keyword that reads like a request/\n";

// The hand-over blocks until the window answers, and the window answers on this
// thread: the other side waits on a thread of its own.
bool HandOver(const QString& name, const std::optional<QString>& text)
{
    // Called directly, the hand-over would block the thread whose event loop has to answer it, and
    // would give up when its 5 s are over. Capturing by reference holds because get() below waits
    // for the call before the arguments go out of scope.
    auto handed = std::async(std::launch::async, [&] { return HandToRunningWindow(name, text, 5s); });
    // This wait runs the event loop, which is what lets the server answer. It allows 10 s, more
    // than the 5 s given to the hand-over. An exception thrown on the other thread comes out of
    // get().
    EXPECT_TRUE(QTest::qWaitFor([&] { return handed.wait_for(0s) == std::future_status::ready; }, 10000));
    return handed.get();
}

class RunningWindowTest : public ::testing::Test {
protected:
    RunningWindowTest() { dir.Write("edict", Records); }

    QString Name() const { return QString::fromStdString((dir.Path() / "window.socket").string()); }

    // Declared before program, whose initialiser takes its path. Members are destroyed in reverse
    // order, so the folder outlives the other two.
    TempDir dir;
    ScopedProgram program{(dir.Path() / "Quillmere").string()};
    MessageBoxRecorder boxes;
};

// A socket file as a window that was killed leaves it: bound, then closed.
void LeaveStaleSocket(const QString& name, mode_t mode)
{
    // bind creates the file and close leaves it in place. listen is not called, so a connection to
    // it is refused, as it is where the listening process has died.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was cleared to zero and at most one byte less than the field holds is copied, so
    // the path stays terminated.
    std::strncpy(address.sun_path, name.toUtf8().constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    // bind creates the file with a mode cut by the umask, so the wanted bits are set explicitly.
    ASSERT_EQ(::chmod(name.toUtf8().constData(), mode), 0);
}

TEST_F(RunningWindowTest, NoWindowRunningIsNoHandOver)
{
    EXPECT_FALSE(HandToRunningWindow(Name(), QStringLiteral("猫"), 1s)) << "no socket";
    // A window that ended without a word left its socket behind: no one answers there,
    // and the next window listens in its place.
    LeaveStaleSocket(Name(), 0600);
    // No server exists yet, so nothing on this thread has to answer and the call can be made
    // without HandOver.
    EXPECT_FALSE(HandToRunningWindow(Name(), QStringLiteral("猫"), 1s)) << "a socket left behind";
    RunningWindowServer server(Name());
    TMainForm form;
    server.SetWindow(&form);
    EXPECT_TRUE(HandOver(Name(), QStringLiteral("猫")));
}

// What the call threw; empty when it did not.
std::string Refusal(const std::function<void()>& call)
{
    // Only a runtime_error counts as a refusal; another exception passes through and fails the
    // test.
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// A socket that is not the user's alone may be another user's trap: neither side
// talks through it, nor takes it over.
TEST_F(RunningWindowTest, ASocketNotTheUsersAloneIsRefused)
{
    // 0622 lets the group and others write, 0660 the group alone. The third file is closed to both
    // and differs only in its owner, so the check of the owner is seen apart from the check of the
    // mode.
    const struct {
        const char* name;
        mode_t mode;
        uid_t (*user)();
        const char* said;
    } cases[] = {
        {"others may write to it", 0622, ::getuid, "may be opened by other users"},
        {"the group may write to it", 0660, ::getuid, "may be opened by other users"},
        {"another user's", 0600, [] { return ::getuid() + 1; }, "belongs to another user"},
    };
    for (const auto& c : cases) {
        // bind fails on a path that exists, so the file of the case before has to go first.
        QFile::remove(Name());
        LeaveStaleSocket(Name(), c.mode);
        // The file keeps its real owner; what is shifted by one is the user the program takes
        // itself for. That way the case needs no right to change a file's owner. The replacement
        // lasts for this turn of the loop.
        const ScopedValue user(SystemCalls.getuid, c.user);
        const std::string handed = Refusal([&] { HandToRunningWindow(Name(), QStringLiteral("猫"), 1s); });
        EXPECT_NE(handed.find(c.said), std::string::npos) << c.name << ": " << handed;
        const std::string listened = Refusal([&] { RunningWindowServer server(Name()); });
        EXPECT_NE(listened.find(c.said), std::string::npos) << c.name << ": " << listened;
        EXPECT_TRUE(QFileInfo::exists(Name())) << c.name << ": left where it is";
    }
    // A window listening already is not replaced by a second one.
    QFile::remove(Name());
    // The real getuid is back in place here, so the second server is refused for the first one
    // that answers, not for the owner of the socket.
    RunningWindowServer first(Name());
    const std::string second = Refusal([&] { RunningWindowServer server(Name()); });
    EXPECT_NE(second.find("answers at"), std::string::npos) << second;
}

TEST_F(RunningWindowTest, TheRunningWindowComesForwardAndSearchesTheText)
{
    RunningWindowServer server(Name());
    TMainForm form;
    server.SetWindow(&form);
    form.showMinimized();
    const struct {
        const char* name;
        std::optional<QString> text;
        const char* firstLine; // the result list's, afterwards
    } cases[] = {
        {"a word", QStringLiteral("猫"), "[000000] ねこ [猫] /(n) cat/"},
        {"only to be seen", std::nullopt, "[000000] ねこ [猫] /(n) cat/"},
        {"text that reads like a request is text", QStringLiteral("RAISE"),
            "[000001] RAISE /(n) a keyword that reads like a request/"},
    };
    // The order of the cases counts: the one without text expects the list that the case before it
    // left, and the third then changes the first line to record 1.
    for (const auto& c : cases) {
        // Minimised again in each turn, because the case before has brought the window up and
        // would hide a hand-over that does not.
        form.showMinimized();
        EXPECT_TRUE(HandOver(Name(), c.text)) << c.name;
        EXPECT_TRUE(form.isVisible() && !form.isMinimized()) << c.name;
        ASSERT_FALSE(MemoLines(form).empty()) << c.name;
        EXPECT_EQ(MemoLines(form)[0], c.firstLine) << c.name;
    }
    struct stat entry {};
    ASSERT_EQ(::stat(Name().toUtf8().constData(), &entry), 0);
    EXPECT_TRUE(S_ISSOCK(entry.st_mode));
    // 077 covers the bits of the group and of others: 0600 leaves 0, while 0660 would leave 060.
    EXPECT_EQ(entry.st_mode & 077, 0u) << "only its user may connect";
}

TEST_F(RunningWindowTest, TextThatComesWhileTheWindowLoadsWaitsForIt)
{
    RunningWindowServer server(Name());
    // The sender gets its answer although no window is set yet. 犬 stands in no record, so the cat
    // entry at the end can only come from the second text.
    EXPECT_TRUE(HandOver(Name(), QStringLiteral("犬")));
    EXPECT_TRUE(HandOver(Name(), QStringLiteral("猫"))) << "the latest wins";
    TMainForm form;
    // The waiting text is searched as part of this call: the list is read right after it, with no
    // wait for events in between.
    server.SetWindow(&form);
    ASSERT_FALSE(MemoLines(form).empty());
    EXPECT_EQ(MemoLines(form)[0], "[000000] ねこ [猫] /(n) cat/");
}

TEST_F(RunningWindowTest, WhatIsNoRequestIsDroppedUnanswered)
{
    RunningWindowServer server(Name());
    TMainForm form;
    server.SetWindow(&form);
    // Each request goes wrong in its own way: another protocol, a length far too large, a negative
    // length, three bytes where two are announced, and a request named QUIT.
    for (const QByteArray& bytes : {QByteArray("GET / HTTP/1.0\r\n\r\n"), QByteArray("QUILLMERE 1\nLOOKUP 99999999999\n"),
             QByteArray("QUILLMERE 1\nLOOKUP -1\n"), QByteArray("QUILLMERE 1\nLOOKUP 2\nabc"),
             QByteArray("QUILLMERE 1\nQUIT\n")}) {
        auto answered = std::async(std::launch::async, [&] {
            UnixSocket socket = ConnectToSocket(Name().toStdString());
            // A failed connection returns a text of its own, so that it cannot pass for the empty
            // answer expected below.
            if (!socket || !socket.Send(bytes.toStdString(), 2s)) return QByteArray("(no connection)");
            std::string answer;
            // Reads until the other side closes the connection, which gives 0 bytes, or until a
            // receive fails.
            for (Outcome<std::size_t> received = socket.Receive(answer, 2s); received && *received > 0;)
                received = socket.Receive(answer, 2s);
            return QByteArray::fromStdString(answer);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered.wait_for(0s) == std::future_status::ready; }, 10000));
        EXPECT_EQ(answered.get(), QByteArray()) << bytes.toStdString();
    }
    EXPECT_TRUE(MemoLines(form).empty()) << "nothing was searched";
}

TEST(StartOptions, LookupTakesItsTextAndLeavesTheRestToQt)
{
    // A lone - stands for standard input, where a line break at the end, \n or \r\n, is cut off.
    // The bytes FF FE cannot occur in UTF-8, and the last input has 1,048,577 bytes, one more than
    // 1 MiB.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::optional<QString> lookup;
        std::vector<std::string> left;
        const char* refused; // nullptr: taken
    } cases[] = {
        {"nothing", {}, "", std::nullopt, {}, nullptr},
        {"a text", {"--lookup", "猫舌"}, "", QStringLiteral("猫舌"), {}, nullptr},
        {"Qt's own options stay", {"-platform", "offscreen", "--lookup", "cat"}, "", QStringLiteral("cat"),
            {"-platform", "offscreen"}, nullptr},
        {"from standard input, without the line break", {"--lookup", "-"}, "ねこ\n", QStringLiteral("ねこ"), {}, nullptr},
        {"from standard input, a sentence", {"--lookup", "-"}, "猫が好き。\r\n", QStringLiteral("猫が好き。"), {}, nullptr},
        {"no text", {"--lookup"}, "", std::nullopt, {}, "--lookup needs the text"},
        {"input that is no UTF-8", {"--lookup", "-"}, "\xff\xfe", std::nullopt, {}, "no UTF-8 text"},
        {"input past 1 MiB", {"--lookup", "-"}, std::string((1 << 20) + 1, 'a'), std::nullopt, {}, "larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"quillmere"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // args is complete before pointers into its strings are taken; growing it afterwards could
        // move them. The null added below ends the array as it does in main.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(args.size());
        std::istringstream input(c.input);
        try {
            // Taking an option closes the gap and lowers argc: with -platform offscreen --lookup
            // cat it goes from 5 to 3, arguments 1 and 2 are left for Qt, and the null has to
            // stand at argv[3].
            const StartOptions options = TakeStartOptions(argc, argv.data(), input);
            // Reached only when nothing was thrown, so a case that names a refusal fails here if
            // its input was taken.
            EXPECT_EQ(c.refused, nullptr) << c.name;
            EXPECT_EQ(options.lookup, c.lookup) << c.name;
            EXPECT_EQ(std::vector<std::string>(argv.begin() + 1, argv.begin() + argc), c.left) << c.name;
            EXPECT_EQ(argv[argc], nullptr) << c.name;
        } catch (const std::invalid_argument& e) {
            ASSERT_NE(c.refused, nullptr) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// The real program, a copy in a folder of its own with a small dictionary.
class ProgramStartTest : public ::testing::Test {
protected:
    ProgramStartTest()
    {
        dir.Write("edict", Records);
        // The socket name is derived from the folder, so a copy in a temporary folder does not
        // meet a window of the program that runs elsewhere.
        std::filesystem::copy_file(QUILLMERE_PROGRAM, Program());
        std::filesystem::permissions(Program(), std::filesystem::perms::owner_all);
    }
    ~ProgramStartTest() override
    {
        // A test may end with the window still open. It is killed and waited for here, before the
        // members go, so that it has ended by the time its folder is cleared away.
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
    }
    std::string Program() const { return (dir.Path() / "Quillmere").string(); }
    // The slash at the end belongs to the folder the name is made from; the test waits for the
    // socket under exactly this name.
    QString Socket() const { return RunningWindowName(dir.Path().string() + "/"); }

    TempDir dir;
    QProcess first;
};

TEST_F(ProgramStartTest, WithoutAWindowItStartsOneAndASecondStartHandsItTheText)
{
    first.start(QString::fromStdString(Program()), {QStringLiteral("--lookup"), QStringLiteral("猫")});
    ASSERT_TRUE(first.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(Socket()); }, 20000)) << "the window listens";
    // Blocking this thread does no harm here, unlike in HandOver: the window that answers runs in
    // a process of its own.
    const ProcessResult second = RunProcess({Program(), "--lookup", "-"}, std::string("ねこ\n"));
    EXPECT_EQ(second.status, 0) << second.err;
    const ProcessResult third = RunProcess({Program()});
    EXPECT_EQ(third.status, 0) << "only brought forward: " << third.err;
    EXPECT_EQ(first.state(), QProcess::Running) << "the first window goes on";
}

TEST_F(ProgramStartTest, AWindowThatWasKilledDoesNotStopTheNextStart)
{
    first.start(QString::fromStdString(Program()));
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(Socket()); }, 20000));
    first.kill();
    // The same QProcess is started again below, which works only once it has finished.
    first.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(Socket())) << "killed, it could not remove its socket";
    first.start(QString::fromStdString(Program()), {QStringLiteral("--lookup"), QStringLiteral("猫")});
    ASSERT_TRUE(first.waitForStarted());
    // The old socket file is still there, so its existence says nothing about the new window. Text
    // is handed over again and again until a window takes it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return HandToRunningWindow(Socket(), QStringLiteral("ねこ"), 5s); }, 20000))
        << "the new window listens in the old one's place";
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramStartTest, WithoutADisplayItSaysSoInOneLineAndEndsWithTwo)
{
    const struct {
        const char* name;
        std::optional<std::string> display;
        const char* said;
    } cases[] = {
        {"no display named", std::nullopt,
            "quillmere: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
        {"a display no one serves", ":97531", "quillmere: cannot show the window: could not connect to display :97531\n"},
    };
    for (const auto& c : cases) {
        // With an offscreen platform set in the environment the program would need no display at
        // all. That variable and WAYLAND_DISPLAY are removed, so DISPLAY alone decides the case.
        const ScopedEnvironment platform("QT_QPA_PLATFORM", std::nullopt);
        const ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
        const ScopedEnvironment display("DISPLAY", c.display);
        const ProcessResult run = RunProcess({Program()});
        EXPECT_EQ(run.status, 2) << c.name;
        // Standard error is compared as a whole, so one more line, from Qt for example, fails the
        // test.
        EXPECT_EQ(run.err, c.said) << c.name;
    }
}

} // namespace
