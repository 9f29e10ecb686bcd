/*
 * Turns failures into modal boxes, all run through the replaceable RunMessageBox.
 */
#include "message_box.h"

#include "application.h"

#include <QMessageBox>

#include <exception>

std::function<int(QMessageBox&)> RunMessageBox = [](QMessageBox& box) { return box.exec(); };

void ShowErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message, QMessageBox::Ok);
    RunMessageBox(box);
}

void ShowCurrentException()
{
    try {
        // Rethrows the exception being handled to learn its type; with none being handled, this
        // ends the program.
        throw;
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}
