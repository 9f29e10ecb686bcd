// The About box: its texts, its links handed to the desktop, and the keys that close it.
#include "gui/info_form.h"
#include "tests/support/children.h"
#include "tests/support/scoped_program.h"

#include "core/app/app_files.h"
#include "gui/application.h"
#include "tests/gui/desktop_recorder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test builds a TInfoForm after a ScopedProgram has set the program path, because the name
// label and the subject of the mail link follow from that path. Child finds the labels and the
// button by object name, and clicks and keys are sent through QTest. Link targets are collected by
// a DesktopRecorder instead of being opened. The closing keys are tested inside exec(), whose
// result tells how the box was closed.
TEST(InfoForm, ShowsTheTitleTheProgramNameAndItsCredits)
{
    ScopedProgram program("/opt/tools/ZoviReve");
    TInfoForm form;
    EXPECT_EQ(form.windowTitle(), ApplicationTitle());
    EXPECT_EQ(Child<QLabel>(form, "lblExeName")->text(), "ZoviReve");
    const QLabel& version = *Child<QLabel>(form, "lblVersion");
    EXPECT_EQ(version.text(), "version " QUILLMERE_VERSION);
    EXPECT_GT(version.x(), Child<QLabel>(form, "lblExeName")->geometry().right()) << "after the name";
    EXPECT_FALSE(Child<QLabel>(form, "lblComment")->text().isEmpty());
    EXPECT_TRUE(Child<QPushButton>(form, "BitBtn1")->isDefault());
    EXPECT_EQ(form.size(), QSize(296, 103));
}

TEST(InfoForm, EveryLabelShowsItsTextAsItStands)
{
    // The path itself carries tags, so a label left to detect its own format could render them.
    // Checking the format of each label covers those with fixed texts as well.
    ScopedProgram program("/opt/<b>tools</b>/Zovi<i>Reve</i>");
    TInfoForm form;
    for (const QLabel* label : form.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST(InfoForm, LinksGoToTheDesktopAsTheyAre)
{
    ScopedProgram program("/opt/my tools/Zovi [beta] Reve");
    DesktopRecorder desktop;
    TInfoForm form;
    QTest::mouseClick(Child<QLabel>(form, "lblURL"), Qt::LeftButton);
    QTest::mouseClick(Child<QLabel>(form, "lblMail"), Qt::LeftButton);
    // Without a mail address from the build, the mail label is empty and inert.
    const QString mail = Child<QLabel>(form, "lblMail")->text();
    // Targets are expected in click order, the web link first. The program name goes into the
    // subject with its spaces and brackets unescaped.
    QStringList expected{Child<QLabel>(form, "lblURL")->text()};
    if (!mail.isEmpty()) expected << "MailTo:" + mail + "?subject=from [Zovi [beta] Reve] user";
    EXPECT_EQ(desktop.targets, expected);
    EXPECT_EQ(MailToText("a@b.example", "my tool"), "MailTo:a@b.example?subject=from [my tool] user");
}

TEST(InfoForm, EscShiftEscAndEnterCloseIt)
{
    ScopedProgram program("/opt/tools/Quillmere");
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int result;
    } cases[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
        {"Shift+Esc", Qt::Key_Escape, Qt::ShiftModifier, QDialog::Rejected},
        {"Enter presses OK", Qt::Key_Return, Qt::NoModifier, QDialog::Accepted},
    };
    for (const auto& c : cases) {
        TInfoForm form;
        // exec() blocks, so the key press is queued first and runs once the dialog's own event
        // loop is turning.
        QTimer::singleShot(0, [&] {
            form.activateWindow();
            if (QTest::qWaitForWindowActive(&form)) QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        });
        QTimer guard;
        // 99 is neither Accepted (1) nor Rejected (0), so a key that fails to close the box fails
        // the comparison after five seconds instead of hanging the run.
        QObject::connect(&guard, &QTimer::timeout, [&] { form.done(99); });
        guard.start(5000);
        EXPECT_EQ(form.exec(), c.result) << c.name;
    }
}

} // namespace
