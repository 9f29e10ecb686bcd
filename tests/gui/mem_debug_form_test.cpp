// The memory monitor's life: hidden from the start, refreshed while shown, brought to
// the front by DEBUG without a restart, hidden by Esc with its lines kept.
#include "gui/mem_debug_form.h"

#include "core/app/app_files.h"
#include "core/app/settings.h"
#include "gui/application.h"
#include "gui/main_form.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_dir.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class MemDebugFormTest : public ::testing::Test {
protected:
    MemDebugFormTest()
    {
        InitAppFiles((dir.Path() / "Quillmere").string());
        RestoreDefaultSettings();
        main = std::make_unique<TMainForm>(); // no dictionary: the question answers No
        SetApplicationMainForm(main.get());
        MemDebugForm = &monitor;
        monitor.Timer1->setInterval(20);
    }
    ~MemDebugFormTest() override
    {
        MemDebugForm = nullptr;
        SetApplicationMainForm(nullptr);
    }
    bool WaitForLines()
    {
        return QTest::qWaitFor([&] { return monitor.ListBox1->count() == 9; }, 5000);
    }

    TempDir dir;
    MessageBoxRecorder boxes;
    std::unique_ptr<TMainForm> main;
    TMemDebugForm monitor;
};

TEST_F(MemDebugFormTest, HiddenAtFirstAndRefreshedWhileShown)
{
    EXPECT_FALSE(monitor.isVisible());
    EXPECT_FALSE(monitor.Timer1->isActive());
    EXPECT_EQ(monitor.windowTitle(), ApplicationTitle() + "-MemDebugForm");
    main->MenuDebug->trigger();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_TRUE(monitor.Timer1->isActive());
    EXPECT_EQ(monitor.ListBox1->count(), 0) << "the first refresh comes one interval later";
    ASSERT_TRUE(WaitForLines());
    EXPECT_TRUE(monitor.ListBox1->item(0)->text().startsWith("動的メモリ確保数:"));
    EXPECT_EQ(monitor.ListBox1->visualItemRect(monitor.ListBox1->item(1)).height(), 18);
}

TEST_F(MemDebugFormTest, DebugWhileShownKeepsTheTimerAndTheLines)
{
    main->MenuDebug->trigger();
    ASSERT_TRUE(WaitForLines());
    monitor.Timer1->setInterval(60000); // no tick during the rest of the test
    monitor.Timer1->start();
    const int timer = monitor.Timer1->timerId();
    main->MenuDebug->trigger();
    EXPECT_EQ(monitor.Timer1->timerId(), timer) << "not restarted";
    EXPECT_EQ(monitor.ListBox1->count(), 9) << "not cleared";
}

TEST_F(MemDebugFormTest, EscHidesItAndTheNextShowKeepsTheLastLines)
{
    main->MenuDebug->trigger();
    ASSERT_TRUE(WaitForLines());
    monitor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&monitor));
    QTest::keyClick(monitor.ListBox1, Qt::Key_Escape);
    EXPECT_FALSE(monitor.isVisible());
    EXPECT_FALSE(monitor.Timer1->isActive());
    const QPoint placed = monitor.pos();
    main->MenuDebug->trigger();
    EXPECT_EQ(monitor.ListBox1->count(), 9) << "the previous lines until the next tick";
    EXPECT_EQ(monitor.pos(), placed) << "shown where it was";
    EXPECT_TRUE(monitor.Timer1->isActive());
}

} // namespace
