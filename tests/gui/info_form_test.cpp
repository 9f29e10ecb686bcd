// The About box: its texts, its links handed to the desktop, and the keys that close it.
#include "gui/info_form.h"

#include "core/app/app_files.h"
#include "gui/application.h"
#include "tests/gui/desktop_recorder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(InfoForm, ShowsTheTitleTheProgramNameAndItsCredits)
{
    InitAppFiles("/opt/tools/ZoviReve");
    TInfoForm form;
    EXPECT_EQ(form.windowTitle(), ApplicationTitle());
    EXPECT_EQ(form.lblExeName->text(), "ZoviReve");
    EXPECT_FALSE(form.lblComment->text().isEmpty());
    EXPECT_TRUE(form.BitBtn1->isDefault());
    EXPECT_EQ(form.size(), QSize(296, 103));
}

TEST(InfoForm, LinksGoToTheDesktopAsTheyAre)
{
    InitAppFiles("/opt/my tools/Zovi [beta] Reve");
    DesktopRecorder desktop;
    TInfoForm form;
    QTest::mouseClick(form.lblURL, Qt::LeftButton);
    QTest::mouseClick(form.lblMail, Qt::LeftButton);
    EXPECT_EQ(desktop.targets,
        (QStringList{form.lblURL->text(), "MailTo:" + form.lblMail->text() + "?subject=from [Zovi [beta] Reve] user"}));
    EXPECT_EQ(MailToText("a@b.example", "my tool"), "MailTo:a@b.example?subject=from [my tool] user");
}

TEST(InfoForm, EscShiftEscAndEnterCloseIt)
{
    InitAppFiles("/opt/tools/Quillmere");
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
        QTimer::singleShot(0, [&] {
            form.activateWindow();
            if (QTest::qWaitForWindowActive(&form)) QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        });
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] { form.done(99); });
        guard.start(5000);
        EXPECT_EQ(form.exec(), c.result) << c.name;
    }
}

} // namespace
