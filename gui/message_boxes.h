#pragma once
// The program's modal message boxes: the information boxes of the dictionary commands,
// with the program's icon in place of the information sign, and the standard error
// box that shows a failure which escaped an event handler, after which the program
// goes on.

#include <QString>

#include <functional>

class QMessageBox;

/// Every modal message box of the program is run through this, so that tests can
/// answer them; it returns the box's result.
extern std::function<int(QMessageBox&)> RunMessageBox;

/// Shows a text with an OK button.
void ShowInfo(const QString& Text);
/// Asks a text with Yes (the default) and No (also Escape and the close box); true
/// only for Yes.
bool AskYesNo(const QString& Text);

/// The standard error box: the message, the application's title, an error sign, OK.
void ShowErrorBox(const QString& message);
/// Inside a catch block: shows the message of the failure being handled.
void ShowCurrentException();

/// Runs handler and shows what escapes it in the standard error box.
template <typename Handler> void Guarded(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}
