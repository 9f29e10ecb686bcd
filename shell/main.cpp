// The program's start: paths before any window, the main window (which loads the
// dictionary while it is created), then the message loop.
#include "app_files.h"
#include "application.h"
#include "executable_path.h"
#include "main_form.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitAppFiles(ExecutablePath());
    auto* MainForm = new TMainForm;
    SetApplicationMainForm(MainForm);
    MainForm->show();
    const int result = QApplication::exec();
    delete MainForm;
    return result;
}
