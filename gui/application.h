#pragma once
// What the application object knows of itself: its title, its icon and, once the
// main window has been created, its main window.

#include <QIcon>
#include <QString>

class QWidget;

/// The title from the executable's name (the program sets none of its own).
QString ApplicationTitle();
/// The program's icon.
QIcon ApplicationIcon();
/// The main window, or nullptr while it is still being created.
QWidget* ApplicationMainForm();
void SetApplicationMainForm(QWidget* form);
