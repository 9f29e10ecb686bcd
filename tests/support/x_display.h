#pragma once
// An X server of a test's own (Xvfb), the clipboard owners run beside the program,
// and keystrokes sent to a window from a connection of their own: what a window
// that watches the clipboard is tested and measured against.

#include <QObject>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

/// Xvfb on a free display, named in DISPLAY for the guard's life.
class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

private:
    pid_t FServer = -1;
    std::string FSavedDisplay;
};

/// A program whose standard output is read line by line; killed and waited for at
/// the end of the guard's life.
class ChildProgram {
public:
    explicit ChildProgram(const std::vector<std::string>& argv);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    /// Waits for the line; false when the program ended or the time ran out first.
    bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout);

private:
    pid_t FPid = -1;
    int FOutput = -1;
    std::string FPending;
};

/// Presses a key in window every interval, from a thread and an X connection of its
/// own, and notes how long each press took to reach the application: the delay a
/// user typing into the window would feel.
class KeystrokeProbe final : public QObject {
public:
    KeystrokeProbe(const QWidget& window, std::chrono::milliseconds interval);
    ~KeystrokeProbe() override;

    /// Stops pressing; the presses on their way still count once they arrive.
    void Stop();
    std::size_t Sent() const;
    /// The delays of the presses that arrived, in milliseconds, in order.
    std::vector<double> Delays() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(unsigned window, std::chrono::milliseconds interval);

    mutable std::mutex FLock;
    std::vector<std::chrono::steady_clock::time_point> FSent;
    std::vector<double> FDelays;
    std::atomic<bool> FStop{false};
    std::thread FSender;
};
