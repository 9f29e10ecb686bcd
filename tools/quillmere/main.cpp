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
    // The menu bar stays in the window, where the window lays it out; looking for a
    // desktop's global menu bar is a D-Bus round trip that cost each start about 7 ms.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // The window icon in the sizes the windows show (32 px, and twice that on a dense
    // screen). Each window hands every size to the display as it is created, and 128
    // and 256 px images cost each window about 9 ms; launchers take the installed
    // theme icons instead.
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) icon.addFile(QStringLiteral(":/icons/quillmere-%1.png").arg(size));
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
