#include "gui/shell_open.h"

#include "gui/message_boxes.h"

#include <QMessageBox>
#include <QProcess>

#include <stdexcept>

// The desktop's opener takes the target as one argument, exactly as it stands: no URL
// parsing on the way may change its case or its escapes, and no shell sees it.
std::function<void(const QString& Target)> DesktopHandOff = [](const QString& Target) {
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {Target}))
        throw std::runtime_error("The desktop's opener (xdg-open) could not be started");
};

void ShellOpen(const QString& Target)
{
    try {
        DesktopHandOff(Target);
    } catch (...) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("情報"), QStringLiteral("Hi!"), QMessageBox::Ok);
        RunMessageBox(box);
    }
}
