// The hand-off to the desktop and the information boxes.
#include "gui/shell_open.h"

#include "gui/message_boxes.h"
#include "tests/gui/desktop_recorder.h"
#include "tests/support/encodings.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_dir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ShellOpen, HandsTheTargetOverAsItIs)
{
    // Both recorders are in place before the first call, and what they collected is read after the
    // loop, so the order of the targets is checked too.
    DesktopRecorder desktop;
    MessageBoxRecorder boxes;
    for (const QString& target : {QStringLiteral("/opt/表示/"),
             QStringLiteral("MailTo:a@example.org?subject=from [my tool] user"), QStringLiteral("http://example.org/")})
        ShellOpen(target);
    EXPECT_EQ(
        desktop.targets, (QStringList{"/opt/表示/", "MailTo:a@example.org?subject=from [my tool] user", "http://example.org/"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(ShellOpen, TheOpenerGetsTheTextAsOneArgumentUnchanged)
{
    // A stand-in opener on the PATH writes down its arguments (whole, then renamed).
    TempDir dir;
    // The script writes one line for each argument, so a target split at its blanks would show as
    // several lines. It fills a .part file and renames it when done, so the test cannot read a
    // half-written one; $0 puts both beside the script.
    const std::string opener = dir.Write(
        "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // In front of the old PATH, so that this opener is found before an installed one, while the
    // script still finds mv.
    qputenv("PATH", QByteArray::fromStdString(dir.Path().string()) + ":" + path);
    MessageBoxRecorder boxes;
    ShellOpen(QStringLiteral("MailTo:Someone@Example.org?subject=from [my tool] user"));
    qputenv("PATH", path);
    // The opener runs as a process of its own, so its file may come after the call has returned;
    // the wait ends as soon as the file is there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dir.Read("xdg-open.args") != "(absent)"; }, 5000));
    // One line end, after the whole text: split at its blanks, the target would have given four
    // lines.
    EXPECT_EQ(dir.Read("xdg-open.args"), "MailTo:Someone@Example.org?subject=from [my tool] user\n");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(ShellOpen, AnErrorWhileAskingShowsHi)
{
    DesktopRecorder desktop;
    desktop.fail = true;
    MessageBoxRecorder boxes;
    ShellOpen(QStringLiteral("/opt/"));
    // ASSERT, not EXPECT: without a box, the lines below would read past the end of the list.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "情報");
    EXPECT_EQ(boxes.shown[0].text, "Hi!");
    EXPECT_EQ(boxes.shown[0].buttons, QMessageBox::Ok);
}

// The real opener, a stand-in on the PATH: its failure, learnt when it has ended, is
// said with its own words; a folder it opens is not said at all.
TEST(OpenFolder, SaysWhatTheOpenerSaidWhenItFails)
{
    const struct {
        const char* name;
        const char* script;
        const char* said; // nullptr: no box
    } cases[] = {
        {"no program for folders", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3",
            "The folder /opt/表示/ could not be opened.\nxdg-open: no method available for opening '/opt/表示/'"},
        {"silent failure", "exit 4",
            "The folder /opt/表示/ could not be opened.\nThe desktop's opener (xdg-open) ended with exit code 4"},
        {"opened", "exit 0", nullptr},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // The shell puts the folder in place of $1, so the first case also shows that the path
        // arrives whole, kanji included.
        const std::string opener = dir.Write("xdg-open", std::string("#!/bin/sh\n") + c.script + "\n");
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(dir.Path().string()) + ":" + path);
        MessageBoxRecorder boxes;
        OpenFolder(QStringLiteral("/opt/表示/"));
        qputenv("PATH", path);
        QTest::qWait(0);
        // Where a box is expected the wait ends with it, after 5 seconds at most. Where none is,
        // the wait has to run its full length to show that, so it is only 300 ms.
        EXPECT_EQ(QTest::qWaitFor([&] { return !boxes.shown.empty(); }, c.said ? 5000 : 300), c.said != nullptr) << c.name;
        if (c.said && !boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.said)) << c.name;
        }
    }
}

TEST(OpenFolder, AnOpenerThatCannotStartIsSaid)
{
    const QByteArray path = qgetenv("PATH");
    TempDir empty;
    // The empty folder replaces the PATH instead of leading it, so an installed xdg-open is not
    // found either.
    qputenv("PATH", QByteArray::fromStdString(empty.Path().string()));
    MessageBoxRecorder boxes;
    OpenFolder(QStringLiteral("/opt/"));
    qputenv("PATH", path);
    // No wait here: a failed start has to be reported before OpenFolder returns.
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Only the beginning is compared; the reason after the colon is left open.
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        "The folder /opt/ could not be opened.\nThe desktop's opener (xdg-open) could not be started: "))
        << boxes.shown[0].text.toStdString();
}

TEST(MessageBoxes, InformationBoxesShowTheTextWithItsLineBreaks)
{
    MessageBoxRecorder boxes;
    // Two answers for three boxes: Ok goes to the information box, Yes to the first question, and
    // the second question finds none left, which has to count as No.
    boxes.answers = {QMessageBox::Ok, QMessageBox::Yes};
    ShowInfo(QStringLiteral("一行目\n二行目"));
    EXPECT_TRUE(AskYesNo(QStringLiteral("はい？")));
    EXPECT_FALSE(AskYesNo(QStringLiteral("いいえ？"))) << "Escape and the close box answer No";
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text, "一行目\n二行目");
    EXPECT_EQ(boxes.shown[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(boxes.shown[1].title, "情報");
    EXPECT_EQ(boxes.shown[1].defaultButton, QMessageBox::Yes);
    EXPECT_EQ(boxes.shown[1].escapeButton, QMessageBox::No);
}

TEST(MessageBoxes, ShowTheirTextAsItStandsNeverAsMarkup)
{
    MessageBoxRecorder boxes;
    ShowInfo(QStringLiteral("<h1>BIG</h1>"));
    ShowErrorBox("Cannot open \"<b>x</b>\"");
    ASSERT_EQ(boxes.shown.size(), 2u);
    // Qt's default, Qt::AutoText, would take such a text for rich text and show BIG as a heading.
    for (const auto& box : boxes.shown) EXPECT_EQ(box.format, Qt::PlainText) << box.text.toStdString();
}

} // namespace
