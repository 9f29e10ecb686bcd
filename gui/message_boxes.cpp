// The program's message boxes.
#include "gui/message_boxes.h"

#include "core/app/settings.h"
#include "gui/application.h"
#include "gui/file_names.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <exception>

std::function<int(QMessageBox&)> RunMessageBox = [](QMessageBox& box) { return box.exec(); };

namespace {

// Shared set-up of the information and question boxes; the callers add their own buttons
// afterwards.
void PrepareBox(QMessageBox& box, const QString& text)
{
    box.setWindowTitle(QCoreApplication::translate("MessageBoxes", "情報"));
    // Plain text keeps Qt from taking a text with angle brackets for rich text and swallowing
    // parts of it.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    const QIcon icon = ApplicationIcon();
    if (icon.isNull())
        box.setIcon(QMessageBox::Information);
    else
        box.setIconPixmap(icon.pixmap(32, 32));
}

} // namespace

void ShowInfo(const QString& Text)
{
    QMessageBox box;
    PrepareBox(box, Text);
    box.setStandardButtons(QMessageBox::Ok);
    // button() finds only buttons already added, so setStandardButtons has to come first.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    RunMessageBox(box);
}

bool AskYesNo(const QString& Text)
{
    QMessageBox box;
    PrepareBox(box, Text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("MessageBoxes", "はい(&Y)"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("MessageBoxes", "いいえ(&N)"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box yield No, so dismissing the question returns false.
    box.setEscapeButton(QMessageBox::No);
    return RunMessageBox(box) == QMessageBox::Yes;
}

void ShowErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText); // failures carry file names, addresses and server texts
    RunMessageBox(box);
}

void ShowCurrentException()
{
    try {
        // Rethrows the exception being handled so that its type picks a handler; with none in
        // flight this would end the program through std::terminate. The handlers are tried in
        // order, so the specific one has to stand before std::exception.
        throw;
    } catch (const SettingsWriteRefused& e) {
        // The one message of the program's own among the failures: in the window's language.
        ShowErrorBox(QCoreApplication::translate("MessageBoxes", "%1 に書き込めません").arg(FromFileName(e.FileName())) + "\n"
            + QString::fromUtf8(e.Reason()));
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        // Something thrown that is no std::exception has no text to show, so a fixed one stands
        // in.
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}
