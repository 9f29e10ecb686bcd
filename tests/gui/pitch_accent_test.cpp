// SEARCH > PITCH ACCENT on the offscreen platform, with naist-jdic (the setup installs
// it): each line's reading shows its accent, drawn over the line, its text as before.
#include "gui/main_form.h"
#include "gui/memo.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

class PitchAccent : public MainFormFixture {};

TEST_F(PitchAccent, EachReadingShowsItsAccentOnlyWhenAskedFor)
{
    dir.Write("edict",
        Euc("　？？？ /EDICT header/\n箸 [はし] /(n) chopsticks/(P)/\n橋 [はし] /(n) bridge/(P)/\n"
            "端 [はし] /(n) end/(P)/\n箸箸 [はしはし] /(n) no such word/\n"));
    auto form = OpenMainForm();
    TMemo* memo = Child<TMemo>(*form, "Memo1");

    EnterInKeywordBox(*form, "はし");
    const std::vector<std::string> lines = MemoLines(*form);
    EXPECT_TRUE(memo->Accents().empty()) << "off by default";
    Child<QAction>(*form, "MenuPitchAccent")->trigger();
    EXPECT_EQ(MemoLines(*form), lines) << "the lines as before";
    const int afterReading = QStringLiteral("[000001] 箸 [はし]").size();
    EXPECT_EQ(
        memo->Accents(), (std::vector<std::array<int, 3>>{{0, afterReading, 1}, {1, afterReading, 2}, {2, afterReading, 0}}))
        << "箸 1, 橋 2, 端 0; no accent for a word the analyser does not hold";
    EXPECT_TRUE(form->CurrentSettings().PitchAccent);
}

} // namespace
