#include "tests/support/x_display.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Descriptors without FD_CLOEXEC are inherited: Xvfb's -displayfd is one. A program
// with no output of ours writes to /dev/null rather than to the test's own output: a
// server left running by a test that was killed would otherwise hold the test
// runner's pipe open, and the runner would wait for it.
pid_t Spawn(const std::vector<std::string>& argv, int output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

} // namespace

XDisplay::XDisplay()
{
    if (const char* display = std::getenv("DISPLAY")) FSavedDisplay = display;
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("no pipe");
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    // Xvfb writes the number of the display it took, once it accepts connections.
    FServer = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, -1);
    ::close(ready[1]);
    // The writing end is closed here, so a server that dies gives end of file at once instead of
    // using up the ten seconds allowed for each byte.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 10000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
}

XDisplay::~XDisplay()
{
    ::kill(FServer, SIGTERM);
    ::waitpid(FServer, nullptr, 0);
    if (FSavedDisplay.empty())
        ::unsetenv("DISPLAY");
    else
        ::setenv("DISPLAY", FSavedDisplay.c_str(), 1);
}

ChildProgram::ChildProgram(const std::vector<std::string>& argv)
{
    int output[2];
    if (::pipe(output) != 0) throw std::runtime_error("no pipe");
    ::fcntl(output[0], F_SETFD, FD_CLOEXEC);
    FPid = Spawn(argv, output[1]);
    ::close(output[1]);
    FOutput = output[0];
}

ChildProgram::~ChildProgram()
{
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
    ::close(FOutput);
}

// Lines before the wanted one are thrown away, so waits must follow the order of printing. With
// "a", "b" and "c" pending, waiting for "b" leaves "c" for the next call.
bool ChildProgram::WaitForLine(const std::string& line, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (std::size_t lf; (lf = FPending.find('\n')) != std::string::npos;) {
            const std::string got = FPending.substr(0, lf);
            FPending.erase(0, lf + 1);
            if (got == line) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd wait{FOutput, POLLIN, 0};
        // Clamped at 0 because poll takes a negative timeout as no limit.
        if (::poll(&wait, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) return false;
        char block[256];
        const ssize_t got = ::read(FOutput, block, sizeof block);
        if (got <= 0) return false;
        FPending.append(block, static_cast<std::size_t>(got));
    }
}

KeystrokeProbe::KeystrokeProbe(const QWidget& window, std::chrono::milliseconds interval)
{
    QCoreApplication::instance()->installEventFilter(this);
    // winId() is called here, on the caller's thread; the sender gets just the number and never
    // touches the widget.
    FSender = std::thread([this, id = static_cast<unsigned>(window.winId()), interval] { Press(id, interval); });
}

KeystrokeProbe::~KeystrokeProbe()
{
    Stop();
    QCoreApplication::instance()->removeEventFilter(this);
}

// The flag is read between presses, so this can block for about one interval. A second call finds
// nothing to join, which lets the destructor call it again.
void KeystrokeProbe::Stop()
{
    FStop = true;
    if (FSender.joinable()) FSender.join();
}

std::size_t KeystrokeProbe::Sent() const
{
    const std::lock_guard lock(FLock);
    return FSent.size();
}

std::vector<double> KeystrokeProbe::Delays() const
{
    const std::lock_guard lock(FLock);
    return FDelays;
}

// The key is F12 (keycode 96 in Xvfb's keymap), which the window has no use for. A
// sent event takes the path of a typed one from the X server on.
void KeystrokeProbe::Press(unsigned window, std::chrono::milliseconds interval)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    while (!FStop && !xcb_connection_has_error(connection)) {
        xcb_key_press_event_t press{};
        press.response_type = XCB_KEY_PRESS;
        press.detail = 96;
        press.root = root;
        press.event = window;
        press.same_screen = 1;
        {
            // Noted before the send: an arrival that found no send time would be dropped by
            // eventFilter.
            const std::lock_guard lock(FLock);
            FSent.push_back(std::chrono::steady_clock::now());
        }
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char*>(&press));
        // xcb buffers requests; without the flush the press would stay here and the delay would be
        // false.
        xcb_flush(connection);
        std::this_thread::sleep_for(interval);
    }
    xcb_disconnect(connection);
}

// Each press reaches the window first, and then the widgets it is handed to.
bool KeystrokeProbe::eventFilter(QObject* watched, QEvent* event)
{
    // isWindowType() is true for a QWindow and not for a QWidget, so a press handed on to widgets
    // is counted once.
    if (event->type() == QEvent::KeyPress && watched->isWindowType() && static_cast<QKeyEvent*>(event)->nativeScanCode() == 96) {
        const auto now = std::chrono::steady_clock::now();
        const std::lock_guard lock(FLock);
        // Presses arrive in the order sent: with three delays noted, the next arrival is measured
        // from FSent[3].
        if (FDelays.size() < FSent.size())
            FDelays.push_back(std::chrono::duration<double, std::milli>(now - FSent[FDelays.size()]).count());
    }
    return false;
}
