#pragma once
// The application object, when there is a display to show the window on. Without one
// the program says so in one line and ends with its own exit code, instead of Qt's
// abort with its advice to reinstall.

#include <QApplication>

#include <memory>

/// The exit code of a start that found no display.
inline constexpr int NoDisplayExitCode = 2;

/// The application object; nothing when no window can be shown, and then one line on
/// standard error says why (a failure Qt finds while connecting ends the process with
/// NoDisplayExitCode there and then, as Qt would not go on).
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);
