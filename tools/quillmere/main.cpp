// The program's start: its options and paths, and the read of the dictionary begun
// before anything else; a display to show the window on, and the window that runs
// already for this user and folder, which is handed the text instead; else the main
// window (which loads the dictionary while it is created, following that read), then
// the message loop.
#include "core/app/app_files.h"
#include "core/os/executable_path.h"
#include "gui/application.h"
#include "gui/early_start.h"
#include "gui/main_form.h"
#include "gui/mem_debug_form.h"
#include "gui/running_window.h"
#include "gui/start_options.h"
#include "gui/window_icon.h"
#include "gui/window_language.h"
#include "gui/window_start.h"
#include "gui/window_style.h"

#include <QApplication>

#include <chrono>
#include <iostream>
#include <memory>
#include <stdexcept>

int main(int argc, char** argv)
{
    StartOptions options;
    try {
        options = TakeStartOptions(argc, argv, std::cin);
    } catch (const std::invalid_argument& e) {
        std::cerr << "quillmere: " << e.what() << "\n";
        return 2;
    }
    // The dictionary is read from here on, on a thread of its own, while the display is
    // connected and the windows made; the window's LOAD follows that read.
    InitAppFiles(ExecutablePath());
    UseFileHome();
    std::unique_ptr<EarlyRead> earlyRead = StartMainDictionaryRead();
    // The menu bar stays in the window, where the window lays it out; looking for a
    // desktop's global menu bar is a D-Bus round trip that cost each start about 7 ms.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    const std::unique_ptr<QApplication> app = StartApplication(argc, argv);
    if (!app) return NoDisplayExitCode;
    UseWindowLanguage(QLocale::system());
    QApplication::setStyle(new WindowStyle(QApplication::style()));

    std::unique_ptr<RunningWindowServer> server;
    try {
        const QString name = RunningWindowName(AppPath);
        if (HandToRunningWindow(name, options.lookup, std::chrono::seconds(5))) return 0;
        server = std::make_unique<RunningWindowServer>(name);
    } catch (const std::runtime_error& e) {
        std::cerr << "quillmere: " << e.what() << "; this window runs on its own\n"; // and works all the same
    }

    // The window icon in the sizes the windows show (32 px, and twice that on a dense
    // screen). Each window hands every size to the display as it is created, and 128
    // and 256 px images cost each window about 9 ms; launchers take the installed
    // theme icons instead.
    QApplication::setWindowIcon(WindowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillmere.Quillmere")); // the installed menu entry

    auto* MainForm = new TMainForm(nullptr, std::move(earlyRead));
    SetApplicationMainForm(MainForm);
    MemDebugFormWanted = true;
    MainForm->show();
    if (options.lookup) MainForm->LookUp(*options.lookup);
    if (server) server->SetWindow(MainForm);
    const int result = QApplication::exec();
    server.reset();
    delete MainForm;
    delete MemDebugForm;
    return result;
}
