#pragma once
// The About box: the program's icon, name and version, a credit line, and the web and
// mail addresses, which open in the user's browser and mail program.

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

class TInfoForm final : public QDialog {
    Q_OBJECT

public:
    explicit TInfoForm(QWidget* parent = nullptr);

private:
    QLabel* AppIcon;
    QWidget* Panel1;
    QWidget* Panel3;
    QLabel* lblMail;
    QLabel* lblURL;
    QWidget* Panel2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* lblExeName;
    QLabel* lblVersion;
    QLabel* lblComment;
    QPushButton* BitBtn1;

    void FormCreate();
    void lblURLClick();
    void lblMailClick();
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift);
};

/// Shows the About box modally; it is freed however its loop ends.
void ShowAboutBox();
/// The hand-off of the mail label: "MailTo:<address>?subject=from [<AppBaseName>] user",
/// with both texts as they are.
QString MailToText(const QString& address, const QString& baseName);
