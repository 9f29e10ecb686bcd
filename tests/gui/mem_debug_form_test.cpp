// The memory monitor's life: hidden from the start, refreshed while shown, brought to
// the front by DEBUG without a restart, hidden by Esc with its lines kept; its lines
// in the window font.
#include "gui/mem_debug_form.h"
#include "tests/support/children.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/scoped_value.h"

#include "core/app/app_files.h"
#include "gui/application.h"
#include "gui/main_form.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The tests open a main form, trigger its MenuDebug action and read the effect on a memory monitor
// that the fixture owns. The global MemDebugForm points to that monitor for the test, so the
// action and the checks meet on one window. A tick of Timer1 fills ListBox1, so a test that needs
// lines first triggers the action and then waits in WaitForLines.
class MemDebugFormTest : public MainFormFixture {
protected:
    MemDebugFormTest()
    {
        main = OpenMainForm(FormShown::Hidden); // no dictionary: the question answers No
        // Set before any show, so that the first tick comes after 20 ms and the waits stay short.
        Child<QTimer>(monitor, "Timer1")->setInterval(20);
    }
    bool WaitForLines()
    {
        // Events run while this waits, so the timer can tick. Nine lines are one whole refresh;
        // after 5 seconds without them the result is false.
        return QTest::qWaitFor([&] { return Child<QListWidget>(monitor, "ListBox1")->count() == 9; }, 5000);
    }

    MainFormPointer main;
    TMemDebugForm monitor;
    // Declared after monitor because it takes its address, and so destroyed before it. The
    // constructor's body runs later still, when the main form is opened.
    ScopedValue<TMemDebugForm*> registered{MemDebugForm, &monitor};
};

TEST_F(MemDebugFormTest, TheListFillsTheClientArea)
{
    EXPECT_EQ(monitor.size(), QSize(284, 197));
    monitor.show();
    EXPECT_EQ(Child<QListWidget>(monitor, "ListBox1")->geometry(), QRect(0, 0, 284, 197));
}

TEST_F(MemDebugFormTest, HiddenAtFirstAndRefreshedWhileShown)
{
    EXPECT_FALSE(monitor.isVisible());
    EXPECT_FALSE(Child<QTimer>(monitor, "Timer1")->isActive());
    EXPECT_EQ(monitor.windowTitle(), ApplicationTitle() + "-MemDebugForm");
    Child<QAction>(*main, "MenuDebug")->trigger();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(Child<QTimer>(monitor, "Timer1")->isActive());
    // The test runs no event loop between the trigger and this count, so lines found here would
    // come from the show itself.
    EXPECT_EQ(Child<QListWidget>(monitor, "ListBox1")->count(), 0) << "the first refresh comes one interval later";
    ASSERT_TRUE(WaitForLines());
    EXPECT_TRUE(Child<QListWidget>(monitor, "ListBox1")->item(0)->text().startsWith("動的メモリ確保数:"));
    EXPECT_EQ(
        Child<QListWidget>(monitor, "ListBox1")->visualItemRect(Child<QListWidget>(monitor, "ListBox1")->item(1)).height(), 18);
}

// The labels are padded to one width in double-byte characters, so that the colons
// stand in one column in the window's fixed-pitch Japanese face.
TEST_F(MemDebugFormTest, TheColonsStandInOneColumn)
{
    Child<QAction>(*main, "MenuDebug")->trigger();
    ASSERT_TRUE(WaitForLines());
    const auto* list = Child<QListWidget>(monitor, "ListBox1");
    const QFontMetrics metrics(list->font());
    // A proportional face gives i and W different widths, so it fails here.
    for (const char letter : {'i', 'm', 'W', '0', ':'})
        EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char(letter)), metrics.horizontalAdvance(QLatin1Char('a')))
            << letter << " in " << QFontInfo(list->font()).family().toStdString();
    // A kana missing from the face would be drawn from another one, with widths of its own.
    EXPECT_TRUE(metrics.inFont(QChar(u'あ')));
    const QString first = list->item(0)->text();
    for (int row = 1; row < list->count(); ++row) {
        const QString line = list->item(row)->text();
        // A line without a colon is measured whole, as left(-1) returns the full string.
        EXPECT_EQ(
            metrics.horizontalAdvance(line.left(line.indexOf(':'))), metrics.horizontalAdvance(first.left(first.indexOf(':'))))
            << line.toStdString();
    }
}

TEST_F(MemDebugFormTest, DebugWhileShownKeepsTheTimerAndTheLines)
{
    Child<QAction>(*main, "MenuDebug")->trigger();
    ASSERT_TRUE(WaitForLines());
    Child<QTimer>(monitor, "Timer1")->setInterval(60000); // no tick during the rest of the test
    Child<QTimer>(monitor, "Timer1")->start();
    // Read after start(), which restarts a running timer and can change its id.
    const int timer = Child<QTimer>(monitor, "Timer1")->timerId();
    Child<QAction>(*main, "MenuDebug")->trigger();
    EXPECT_EQ(Child<QTimer>(monitor, "Timer1")->timerId(), timer) << "not restarted";
    EXPECT_EQ(Child<QListWidget>(monitor, "ListBox1")->count(), 9) << "not cleared";
}

TEST_F(MemDebugFormTest, EscHidesItAndTheNextShowKeepsTheLastLines)
{
    Child<QAction>(*main, "MenuDebug")->trigger();
    ASSERT_TRUE(WaitForLines());
    monitor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&monitor));
    // The key goes to the list, not to the form, so Esc must work while the list has the focus.
    QTest::keyClick(Child<QListWidget>(monitor, "ListBox1"), Qt::Key_Escape);
    EXPECT_FALSE(monitor.isVisible());
    EXPECT_FALSE(Child<QTimer>(monitor, "Timer1")->isActive());
    const QPoint placed = monitor.pos();
    Child<QAction>(*main, "MenuDebug")->trigger();
    EXPECT_EQ(Child<QListWidget>(monitor, "ListBox1")->count(), 9) << "the previous lines until the next tick";
    EXPECT_EQ(monitor.pos(), placed) << "shown where it was";
    EXPECT_TRUE(Child<QTimer>(monitor, "Timer1")->isActive());
}

} // namespace
