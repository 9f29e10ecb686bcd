#pragma once
// Hands a folder, a file or an address to the desktop, which opens it with the
// user's program for it.

#include <QString>

#include <functional>

/// Told why the desktop could not open a target, when that is learnt after the
/// hand-off (the opener ran and failed); on the GUI thread.
using HandOffFailed = std::function<void(const QString& reason)>;

/// How a target reaches the desktop; tests put a hand-off of their own here. The
/// default passes it to the desktop services as one argument, never through a shell
/// command line; with a failed callback it also watches the opener to its end.
/// Throws when the opener cannot even be started.
extern std::function<void(const QString& Target, const HandOffFailed& failed)> DesktopHandOff;

/// Asks the desktop to open Target (a path, an http address or a "MailTo:" address).
/// What the desktop then does is not examined; an error raised while asking shows
/// the box "Hi!".
void ShellOpen(const QString& Target);

/// Asks the desktop to open a folder, and says in the error box when it cannot, with
/// the system's reason: the opener missing, or its own message when it failed.
void OpenFolder(const QString& folder);
