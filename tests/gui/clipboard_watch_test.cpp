// Watching the clipboard on an X display of the test's own, against owners that
// misbehave: one that never answers, one that changes the clipboard 100 times a
// second, one whose content is no text. Typing must go on, and only the clipboard's
// settled, clean text is looked up.
#include "gui/clipboard_watch.h"
#include "gui/main_form.h"

#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"
#include "tests/support/x_display.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

const std::string Owner = QUILLMERE_CLIPBOARD_OWNER;

class ClipboardWatchTest : public MainFormFixture {
protected:
    ClipboardWatchTest()
    {
        dir.Write("edict", Euc("猫 [ねこ] /(n) cat/\n子猫 [こねこ] /(n) kitten/\n"));
        dir.Write("Quillmere.ini", "[Quillmere]\nWatchClipboard=1\n");
        form = OpenMainForm(FormShown::Exposed);
        found = std::make_unique<QSignalSpy>(form->findChild<ClipboardWatch*>(), &ClipboardWatch::Found);
    }

    // Runs the window's message loop until the owner says line.
    static bool Await(ChildProgram& owner, const std::string& line)
    {
        for (int i = 0; i < 500; ++i) {
            if (owner.WaitForLine(line, 0ms)) return true;
            QTest::qWait(10);
        }
        return false;
    }
    static void ExpectEveryKeyOnTime(KeystrokeProbe& probe)
    {
        probe.Stop();
        QTest::qWait(200); // the last presses on their way
        const std::vector<double> delays = probe.Delays();
        ASSERT_GT(probe.Sent(), 10u);
        EXPECT_EQ(delays.size(), probe.Sent()) << "every key arrived";
        // A wait for the owner held keys for seconds; reading beside the window holds none.
        EXPECT_LT(*std::max_element(delays.begin(), delays.end()), 1000.0);
    }
    QString LastFound() const { return found->isEmpty() ? QString() : found->last().at(0).toString(); }

    MainFormPointer form;
    std::unique_ptr<QSignalSpy> found;
};

TEST_F(ClipboardWatchTest, AnOwnerThatNeverAnswersHoldsNoKeystroke)
{
    {
        ChildProgram owner({Owner, "silent"});
        KeystrokeProbe probe(*form, 20ms);
        ASSERT_TRUE(Await(owner, "ready"));
        QTest::qWait(1500);
        ExpectEveryKeyOnTime(probe);
        EXPECT_EQ(found->count(), 0);
    }
    // The read given up, the next owner is read as usual.
    ChildProgram owner({Owner, "churn", "1", "子猫"});
    ASSERT_TRUE(Await(owner, "settled"));
    QTRY_COMPARE_WITH_TIMEOUT(found->count(), 1, 3000);
    EXPECT_EQ(LastFound(), "子猫");
    EXPECT_EQ(MemoLines(*form).front(), "[000001] 子猫 [こねこ] /(n) kitten/");
}

TEST_F(ClipboardWatchTest, AClipboardThatChanges100TimesASecondIsLookedUpOnceSettled)
{
    ChildProgram owner({Owner, "churn", "100", "子猫"});
    KeystrokeProbe probe(*form, 20ms);
    ASSERT_TRUE(Await(owner, "settled"));
    QTRY_COMPARE_WITH_TIMEOUT(LastFound(), QStringLiteral("子猫"), 3000);
    QTest::qWait(500);
    ExpectEveryKeyOnTime(probe);
    EXPECT_EQ(LastFound(), "子猫") << "the last text, not a stale one";
    // Changes 10 ms apart are one change; a busy machine may let a pause slip in.
    EXPECT_LE(found->count(), 3);
}

TEST_F(ClipboardWatchTest, ContentThatIsNoCleanTextIsNotLookedUp)
{
    ChildProgram owner({Owner, "binary"});
    ASSERT_TRUE(Await(owner, "ready"));
    QTest::qWait(1000);
    EXPECT_EQ(found->count(), 0) << LastFound().toStdString();
}

} // namespace
