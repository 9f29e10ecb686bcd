// The count field fits the window: cut with "…" at the design size, whole when there is
// room, and never past the window's edge.
#include "gui/elided_label.h"

#include "gui/main_form.h"
#include "tests/support/children.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/scoped_program.h"
#include "tests/support/temp_dir.h"

#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ElidedLabel, TheCountFieldFitsTheWindowAtEverySize)
{
    TempDir dir;
    dir.Write("edict", "ねこ /(n) cat/\n");
    ScopedProgram program((dir.Path() / "Quillmere").string());
    MessageBoxRecorder boxes;
    TMainForm form;
    auto* count = Child<ElidedLabel>(form, "StatusCount");
    ASSERT_NE(count, nullptr);
    const QString whole = QStringLiteral("267,381 records \u00B7 2021-02-03");
    // At the design size the text is cut or not by the font the system has; it fits
    // either way.
    const struct {
        const char* name;
        int width;
        std::optional<bool> cut;
    } cases[] = {
        {"the design size", 287, std::nullopt},
        {"a narrower window", 160, true},
        {"room enough", 700, false},
    };
    for (const auto& c : cases) {
        form.resize(c.width, 336);
        form.show();
        count->setText(whole);
        Child<QStatusBar>(form, "StatusBar")->showMessage(QStringLiteral("Load [edict]"));
        QTest::qWait(0);
        QCoreApplication::processEvents();
        const QString shown = count->ShownText();
        const bool cut = c.cut.value_or(count->fontMetrics().horizontalAdvance(whole) > count->contentsRect().width());
        EXPECT_EQ(shown != whole, cut) << c.name << ": " << shown.toStdString();
        if (cut) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << c.name << ": " << shown.toStdString();
        }
        EXPECT_LE(count->fontMetrics().horizontalAdvance(shown), count->contentsRect().width()) << c.name;
        EXPECT_LE(count->mapTo(&form, QPoint(count->width(), 0)).x(), form.width()) << c.name << ": inside the window";
        EXPECT_EQ(count->text(), whole) << c.name << ": the text itself stays whole";
    }
}

} // namespace
