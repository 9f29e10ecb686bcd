#pragma once
// Hands a folder, a file or an address to the desktop, which opens it with the
// user's program for it.

#include <QString>

#include <functional>

/// How a target reaches the desktop; tests put a hand-off of their own here. The
/// default passes it to the desktop services as one argument, never through a shell
/// command line.
extern std::function<void(const QString& Target)> DesktopHandOff;

/// Asks the desktop to open Target (a path, an http address or a "MailTo:" address).
/// What the desktop then does is not examined; an error raised while asking shows
/// the box "Hi!".
void ShellOpen(const QString& Target);
