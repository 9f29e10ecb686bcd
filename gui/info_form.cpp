/*
 * Builds a small fixed-size dialog from absolutely placed controls and shows it modally. The
 * constructor creates the controls and then calls FormCreate, which fills in what is known only at
 * run time and sizes the labels to it. A click on either link label reads the address back from
 * the label's own text and hands it to ShellOpen.
 */
#include "gui/info_form.h"

#include "core/app/app_files.h"
#include "gui/application.h"
#include "gui/base_form.h"
#include "gui/file_names.h"
#include "gui/form_controls.h"
#include "gui/link_label.h"
#include "gui/shell_open.h"
#include "gui/window_rules.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

QWidget* AddPanel(QWidget* parent, const char* name, QRect bounds)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(bounds);
    return panel;
}

} // namespace

QString MailToText(const QString& address, const QString& baseName)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the address is not
    // replaced by the name.
    return QStringLiteral("MailTo:%1?subject=from [%2] user").arg(address, baseName);
}

TInfoForm::TInfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InfoForm"));
    // With CustomizeWindowHint only the hints named here apply: a title, and no close button asked
    // for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(T_BaseForm::WindowFont());
    // Tied to the positions below: Panel1 starts at 53 and is 50 high, which ends at 103.
    setFixedSize(296, 103);

    AppIcon = AddControl<QLabel>(this, "AppIcon", QString(), {8, 8, 32, 32});
    Panel1 = AddPanel(this, "Panel1", {0, 53, 296, 50});
    // Bounds are relative to the parent panel: Panel2 takes the left 65 pixels of Panel1 and
    // Panel3 the other 231, together 296.
    Panel3 = AddPanel(Panel1, "Panel3", {65, 0, 231, 50});
    lblMail = new TLinkLabel(QStringLiteral(QUILLMERE_ABOUT_MAIL), Panel3, [this] { lblMailClick(); });
    lblMail->setObjectName(QStringLiteral("lblMail"));
    lblMail->setGeometry(5, 25, 221, 20);
    lblMail->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblURL = new TLinkLabel(QStringLiteral(QUILLMERE_ABOUT_URL), Panel3, [this] { lblURLClick(); });
    lblURL->setObjectName(QStringLiteral("lblURL"));
    lblURL->setGeometry(5, 5, 221, 20);
    lblURL->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel2 = AddPanel(Panel1, "Panel2", {0, 0, 65, 50});
    Label3 = AddControl<QLabel>(Panel2, "Label3", QStringLiteral("E-MAIL:"), {5, 25, 55, 20});
    Label4 = AddControl<QLabel>(Panel2, "Label4", QStringLiteral("WEBURL:"), {5, 5, 55, 20});
    for (QLabel* label : {Label3, Label4}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The zero sizes of these three labels are placeholders until FormCreate calls adjustSize.
    lblExeName = AddControl<QLabel>(this, "lblExeName", QString(), {48, 8, 0, 0});
    lblVersion = AddControl<QLabel>(this, "lblVersion", QStringLiteral("version " QUILLMERE_VERSION), {48, 8, 0, 0});
    lblComment = AddControl<QLabel>(this, "lblComment", QStringLiteral(QUILLMERE_ABOUT_COMMENT), {48, 24, 0, 0});

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(216, 8, 75, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    new KeyPreview(this, [this](int& Key, Qt::KeyboardModifiers Shift) { FormKeyDown(Key, Shift); });
    // Comes last because it writes to labels that must already exist.
    FormCreate();
}

void TInfoForm::FormCreate()
{
    setWindowTitle(ApplicationTitle());
    lblExeName->setText(FromFileName(AppBaseName));
    AppIcon->setPixmap(ApplicationIcon().pixmap(32, 32));
    // Has to precede the move below, which starts from the name's right edge; QRect::right() is
    // the last pixel inside, hence the 1 added there.
    for (QLabel* label : {lblExeName, lblVersion, lblComment}) label->adjustSize();
    // The version follows the name on its line, a space's width after it.
    lblVersion->move(lblExeName->geometry().right() + 1 + lblExeName->fontMetrics().horizontalAdvance(u' '), lblExeName->y());
}

void TInfoForm::lblURLClick() { ShellOpen(lblURL->text()); }

// A build without a mail address shows none, and there is nothing to write to.
void TInfoForm::lblMailClick()
{
    if (!lblMail->text().isEmpty()) ShellOpen(MailToText(lblMail->text(), FromFileName(AppBaseName)));
}

// This dialog derives from QDialog directly, so it handles Esc itself instead of inheriting that
// from T_BaseForm.
void TInfoForm::FormKeyDown(int& Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Escape) reject();
}

void ShowAboutBox()
{
    TInfoForm form;
    // Placed before exec shows it, as the centring T_BaseForm does at its first show is not
    // available here.
    CentreOverMainForm(form);
    form.exec();
}
