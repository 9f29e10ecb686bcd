// The main window's place under a real window manager (twm, on the test's own X
// server, at a scale factor of 2): its frame exists only once it has been framed, and
// a place saved without it must not leave the title bar beyond the screen.
#include "gui/main_form.h"

#include "gui/window_frame.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scoped_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x_display.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <xcb/xcb.h>

namespace {

std::string Describe(const QRect& rect)
{
    std::ostringstream text;
    text << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
    return text.str();
}

TEST(WindowPlace, TheFramedWindowKeepsItsTitleBarOnTheScreen)
{
    const struct {
        const char* name;
        const char* bounds;
        bool keepsItsPlace;
    } cases[] = {
        // Saved by a start at another scale factor: as large as the screen, a little
        // above and left of it, where the title bar would be out of reach.
        {"above and as large as the screen", "FormLeft=-1\nFormTop=-10\nFormHeight=500\nFormWidth=800\n", false},
        {"well inside", "FormLeft=100\nFormTop=50\nFormHeight=150\nFormWidth=200\n", true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const ScopedProgram program((dir.Path() / "Quillmere").string());
        dir.Write("edict", Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/\n"));
        dir.Write("Quillmere.ini", std::string("[Setting]\n") + c.bounds);
        const MessageBoxRecorder boxes;
        const MainFormPointer form = OpenMainForm();
        const QRect available = form->screen()->availableGeometry();
        std::optional<QRect> frame;
        // The window itself lies below the screen's top edge: room for the title bar.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                frame = WindowManagerFrame(*form);
                return frame && available.contains(*frame) && form->geometry().top() > available.top();
            },
            10000))
            << c.name << ": the frame " << (frame ? Describe(*frame) : "none") << " around " << Describe(form->geometry())
            << " on " << Describe(available);
        if (c.keepsItsPlace && frame) {
            EXPECT_EQ(frame->topLeft(), QPoint(100, 50)) << c.name;
        }
        EXPECT_TRUE(boxes.shown.empty()) << c.name;
    }
}

// A window manager makes windows of its own (twm its size and information windows)
// as it starts, on a server where nothing else has made one yet. Asking for the root
// window's redirection instead, as a second manager would, is no way to tell: a
// manager starting at that moment is refused it, and ends.
bool WindowManagerRuns()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    const bool made = tree && xcb_query_tree_children_length(tree) > 0;
    std::free(tree);
    xcb_disconnect(connection);
    return made;
}

// Whether the window manager came up within limit. A machine running the sanitizers'
// build of every test at once may take its time; and now and then a twm started
// beside many others never comes up, and is started again.
bool AwaitWindowManager(std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!WindowManagerRuns()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace

// The window runs on the test's own X server with a window manager that frames it
// (twm, its messages in the C locale, placing windows where they ask to be); listing
// the tests needs neither.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    const XDisplay display;
    const TempDir config;
    config.Write("twmrc", "UsePPosition \"on\"\nRandomPlacement\n");
    std::optional<ChildProgram> windowManager;
    for (int attempt = 1;; ++attempt) {
        windowManager.emplace(
            std::vector<std::string>{"/usr/bin/env", "LC_ALL=C", "twm", "-f", (config.Path() / "twmrc").string()});
        if (AwaitWindowManager(std::chrono::seconds(10))) break;
        if (attempt == 3) throw std::runtime_error("twm did not start");
        windowManager.reset();
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
