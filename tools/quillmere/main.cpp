// The program's start: paths before any window, the main window (which loads the
// dictionary while it is created), then the message loop.
#include "core/app/app_files.h"
#include "core/os/executable_path.h"
#include "gui/application.h"
#include "gui/main_form.h"
#include "gui/mem_debug_form.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/quillmere-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillmere.Quillmere")); // the installed menu entry
    InitAppFiles(ExecutablePath());
    UseFileHome();

    auto* MainForm = new TMainForm;
    SetApplicationMainForm(MainForm);
    MemDebugForm = new TMemDebugForm;
    MainForm->show();
    const int result = QApplication::exec();
    delete MainForm;
    delete MemDebugForm;
    return result;
}
