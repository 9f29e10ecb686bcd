#pragma once
// Modal message boxes, and the standard error box that shows a failure which escaped
// an event handler, after which the program goes on.

#include <QString>

#include <functional>

class QMessageBox;

/// Every modal message box of the program is run through this, so that tests can
/// answer them; it returns the box's result.
extern std::function<int(QMessageBox&)> RunMessageBox;

/// The standard error box: the message, the application's title, an error sign, OK.
void ShowErrorBox(const QString& message);
/// Inside a catch block: shows the message of the failure being handled.
void ShowCurrentException();

/// Runs handler and shows what escapes it in the standard error box.
template <typename Handler>
void Guarded(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}
