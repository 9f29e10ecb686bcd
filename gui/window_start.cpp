#include "gui/window_start.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> StartWarnings; // what the platform said while it connected

// While the application object connects to the display, the platform's warnings are
// kept: its fatal end is said in one line with the first of them, which names the
// display; a start that succeeds shows them as they came.
void StartMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        StartWarnings.push_back(message.trimmed().toStdString());
        return;
    }
    const std::string reason
        = StartWarnings.empty() ? message.section(QLatin1Char('\n'), 0, 0).toStdString() : StartWarnings.front();
    std::fprintf(stderr, "quillmere: cannot show the window: %s\n", reason.c_str());
    std::fflush(stderr);
    std::_Exit(NoDisplayExitCode);
}

} // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "quillmere: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return nullptr;
    }
    const QtMessageHandler previous = qInstallMessageHandler(StartMessages);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const std::string& warning : StartWarnings) std::fprintf(stderr, "%s\n", warning.c_str());
    StartWarnings.clear();
    return application;
}
