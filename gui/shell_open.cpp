#include "gui/shell_open.h"

#include "gui/message_boxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>

#include <stdexcept>

namespace {

// The opener's last words on standard error are the system's reason ("no method
// available for opening …"); without any, its exit code.
QString OpenerFailure(QProcess& opener, int exitCode, QProcess::ExitStatus status)
{
    const QString said = QString::fromLocal8Bit(opener.readAllStandardError()).trimmed();
    if (!said.isEmpty()) return said;
    if (status == QProcess::CrashExit) return QStringLiteral("The desktop's opener (xdg-open) crashed");
    return QStringLiteral("The desktop's opener (xdg-open) ended with exit code %1").arg(exitCode);
}

// Watched to its end, which comes when the user's program has taken the target (or
// when that program closes, for an opener that waits for it): the process belongs to
// the application so that it outlives the command that started it.
void WatchedHandOff(const QString& Target, const HandOffFailed& failed)
{
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [opener, failed](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0) failed(OpenerFailure(*opener, exitCode, status));
        opener->deleteLater();
    });
    opener->start(QStringLiteral("xdg-open"), {Target});
    if (!opener->waitForStarted(5000)) {
        const QString reason = opener->errorString();
        delete opener;
        throw std::runtime_error("The desktop's opener (xdg-open) could not be started: " + reason.toStdString());
    }
}

} // namespace

// The desktop's opener takes the target as one argument, exactly as it stands: no URL
// parsing on the way may change its case or its escapes, and no shell sees it.
std::function<void(const QString& Target, const HandOffFailed& failed)> DesktopHandOff
    = [](const QString& Target, const HandOffFailed& failed) {
          if (failed) return WatchedHandOff(Target, failed);
          if (!QProcess::startDetached(QStringLiteral("xdg-open"), {Target}))
              throw std::runtime_error("The desktop's opener (xdg-open) could not be started");
      };

void ShellOpen(const QString& Target)
{
    try {
        DesktopHandOff(Target, nullptr);
    } catch (...) {
        QMessageBox box(QMessageBox::Information, QCoreApplication::translate("MessageBoxes", "情報"), QStringLiteral("Hi!"),
            QMessageBox::Ok);
        RunMessageBox(box);
    }
}

void OpenFolder(const QString& folder)
{
    const auto sayWhy = [folder](const QString& reason) {
        ShowErrorBox(QStringLiteral("The folder %1 could not be opened.\n%2").arg(folder, reason));
    };
    try {
        DesktopHandOff(folder, sayWhy);
    } catch (const std::exception& e) {
        sayWhy(QString::fromUtf8(e.what()));
    }
}
