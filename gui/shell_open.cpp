#include "gui/shell_open.h"

#include "gui/message_boxes.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace {

// An address names its scheme ("http:", "MailTo:"); anything else is a path.
QUrl TargetUrl(const QString& target)
{
    const QUrl url(target, QUrl::TolerantMode);
    if (!target.startsWith(QLatin1Char('/')) && url.scheme().size() > 1) return url;
    return QUrl::fromLocalFile(target);
}

} // namespace

std::function<void(const QString& Target)> DesktopHandOff
    = [](const QString& Target) { QDesktopServices::openUrl(TargetUrl(Target)); };

void ShellOpen(const QString& Target)
{
    try {
        DesktopHandOff(Target);
    } catch (...) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("情報"), QStringLiteral("Hi!"), QMessageBox::Ok);
        RunMessageBox(box);
    }
}
