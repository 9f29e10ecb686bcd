// English forms with WordNet's lists and the Snowball stemmer (the setup installs both).
#include "core/language/english_forms.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// These tests look English words up in the analyser of forms in two ways: against the irregular
// lists installed on the system, and against folders the tests fill themselves. The tests on
// installed data share the one object made here at the first call, so its lists are loaded once
// for the program. BaseForms answers from the lists, Stem from the word's ending, and Bases is
// checked for both kinds of form. The last two tests build their own objects, so their results do
// not depend on the installed lists.
const EnglishForms& Forms()
{
    static const EnglishForms forms;
    return forms;
}

TEST(EnglishForms, IrregularFormsLeadToTheirBase)
{
    // An ASSERT and not an EXPECT: without the lists each lookup below would fail too and bury the
    // one reason.
    ASSERT_TRUE(Forms().HasIrregularForms()) << "WordNet's lists (wordnet-base) are not installed";
    const struct {
        const char* form;
        const char* base;
    } cases[] = {{"ate", "eat"}, {"went", "go"}, {"bought", "buy"}, {"children", "child"}, {"mice", "mouse"}, {"better", "good"}};
    for (const auto& [form, base] : cases) {
        const std::vector<std::string> bases = Forms().BaseForms(form);
        EXPECT_NE(std::find(bases.begin(), bases.end(), base), bases.end()) << form;
    }
    EXPECT_TRUE(Forms().BaseForms("cat").empty());
    EXPECT_TRUE(Forms().BaseForms("").empty());
    EXPECT_TRUE(Forms().IsVerbForm("went"));
    // A noun's plural has a base but is no verb form, while "cat" is in no list at all.
    EXPECT_FALSE(Forms().IsVerbForm("children"));
    EXPECT_FALSE(Forms().IsVerbForm("cat"));
}

TEST(EnglishForms, RegularEndingsShareTheirStem)
{
    const struct {
        const char* form;
        const char* sameStemAs;
    } cases[] = {{"cats", "cat"}, {"eating", "eat"}, {"walked", "walk"}, {"studies", "study"}, {"running", "run"}};
    for (const auto& [form, other] : cases) EXPECT_EQ(Forms().Stem(form), Forms().Stem(other)) << form;
    EXPECT_NE(Forms().Stem("station"), Forms().Stem("state"));
}

TEST(EnglishForms, BasesAreWhatAGlossMayWriteAFormAs)
{
    // The bases in among must be found, though others may stand beside them; those in never must
    // be missing. "running" has to give "run" but not "runn", which is what cutting off "ing"
    // alone would leave.
    const struct {
        const char* form;
        std::vector<std::string> among;
        std::vector<std::string> never;
    } cases[] = {
        {"cats", {"cat"}, {"cats"}},
        {"boxes", {"box"}, {}},
        {"studied", {"study"}, {}},
        {"running", {"run"}, {"runn"}},
        {"stopped", {"stop"}, {}},
        {"writing", {"write"}, {}},
        {"women", {"woman"}, {}},
        {"ate", {"eat"}, {}},
        {"cheaper", {"cheap"}, {}},
        {"larger", {"large"}, {}},
        {"easiest", {"easy"}, {}},
        {"hotter", {"hot"}, {"hott"}},
        {"teacher", {}, {"teach", "teache"}}, // no adjective: a doer
        {"news", {}, {"new"}},
        {"is", {}, {"i"}},
        {"cat", {}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> bases = Forms().Bases(c.form);
        for (const std::string& base : c.among)
            EXPECT_NE(std::find(bases.begin(), bases.end(), base), bases.end()) << c.form << " -> " << base;
        for (const std::string& base : c.never)
            EXPECT_EQ(std::find(bases.begin(), bases.end(), base), bases.end()) << c.form << " -/-> " << base;
    }
    // The row for "cat" above has both lists empty and so checks nothing; this line does.
    EXPECT_TRUE(Forms().Bases("cat").empty());
}

TEST(EnglishForms, AFolderWithoutTheListsStillStems)
{
    TempDir empty;
    const EnglishForms forms(empty.Path().string());
    EXPECT_FALSE(forms.HasIrregularForms());
    EXPECT_TRUE(forms.BaseForms("ate").empty());
    EXPECT_EQ(forms.Stem("cats"), forms.Stem("cat"));
}

// Lists of a few lines, one out of order: a form in two lists keeps the bases of both
// in the lists' order, and one the noun list gives too is no verb's form alone.
TEST(EnglishForms, AFormInSeveralListsKeepsTheirBasesInOrder)
{
    TempDir folder;
    folder.Write("verb.exc", "axes axe\nsaw see\nwent go\n");
    folder.Write("noun.exc", "zebrae zebra\naxes ax axis\nsaw saw\n");
    folder.Write("adj.exc", "better good well\n");
    const EnglishForms forms(folder.Path().string());
    // The verb list is read before the noun list, so "axe" comes first, then "ax" and "axis" as
    // their line has them.
    EXPECT_EQ(forms.BaseForms("axes"), (std::vector<std::string>{"axe", "ax", "axis"}));
    EXPECT_EQ(forms.BaseForms("zebrae"), std::vector<std::string>{"zebra"});
    EXPECT_EQ(forms.BaseForms("better"), (std::vector<std::string>{"good", "well"}));
    // The noun list's "saw saw" adds no base, since a form is not its own base, yet it still
    // counts below as a noun's form.
    EXPECT_EQ(forms.BaseForms("saw"), std::vector<std::string>{"see"});
    EXPECT_TRUE(forms.IsVerbForm("went"));
    EXPECT_FALSE(forms.IsVerbForm("saw")) << "a noun's form too";
    EXPECT_FALSE(forms.IsVerbForm("zebrae"));
}

} // namespace
