/*
 * Answers from a title worked out at the first call and then kept, Qt's window icon, and the
 * pointer that SetApplicationMainForm stores.
 */
#include "gui/application.h"

#include "core/app/application_title.h"
#include "core/os/executable_path.h"
#include "gui/file_names.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// A QPointer becomes null by itself when its widget is destroyed.
QPointer<QWidget> mainForm;

} // namespace

QString ApplicationTitle()
{
    static const QString title = FromFileName(ApplicationTitleOf(ExecutablePath()));
    return title;
}

QIcon ApplicationIcon() { return QApplication::windowIcon(); }

QWidget* ApplicationMainForm() { return mainForm; }

void SetApplicationMainForm(QWidget* form) { mainForm = form; }
