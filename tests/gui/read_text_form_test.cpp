// READ TEXT on the offscreen platform, with the analyser and naist-jdic (the setup
// installs both): a sentence read word by word, moved along by keys alone, each word's
// entries listed, Enter searching the word in the main window.
#include "gui/read_text_form.h"

#include "gui/main_form.h"

#include "core/app/word_list.h"
#include "gui/reading_line.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the reader window through the main window that owns it. The fixture writes a dictionary
// of three words under a header line and opens the main form; a test then puts a keyword into the
// combo box, triggers the menu action and finds the reader among the form's children. Keys go to
// the reading line, and the outcome is read back from its words, its current index, the entries
// memo, the main window or the word list file.
class ReadTextTest : public MainFormFixture {
protected:
    ReadTextTest()
    {
        // The header line counts as record 0, so 本 is 1, 読む is 2 and 学校 is 3, the numbers expected
        // in the entries below. The file has to be there before the form opens.
        dir.Write("edict",
            Euc("　？？？ /EDICT header/\n本 [ほん] /(n) book/(P)/\n読む [よむ] /(v5m,vt) to read/(P)/\n"
                "学校 [がっこう] /(n) school/(P)/\n"));
        form = OpenMainForm(FormShown::Shown);
    }

    TReadTextForm& OpenReader(const QString& keyword)
    {
        Child<QComboBox>(*form, "ComboKeyWord")->setEditText(keyword);
        Child<QAction>(*form, "MenuReadText")->trigger();
        auto* reader = form->findChild<TReadTextForm*>("ReadTextForm");
        // A missing window throws because ASSERT cannot be used in a function that returns a
        // value; gtest reports the exception as a failure of the test.
        if (!reader) throw std::runtime_error("READ TEXT opened no window");
        return *reader;
    }
    static std::vector<std::string> Surfaces(const TReadTextForm& reader)
    {
        std::vector<std::string> surfaces;
        for (const ReadWord& word : Child<ReadingLine>(reader, "ReadingLine")->Words()) surfaces.push_back(word.morpheme.surface);
        return surfaces;
    }
    static std::string Entries(const TReadTextForm& reader)
    {
        const TMemo& memo = *Child<TMemo>(reader, "ReadTextEntries");
        return memo.Count() > 0 ? memo.LineText(0).toStdString() : "(none)";
    }

    // A member of the derived class, so the form is destroyed before the base fixture and the
    // folder that belongs to it.
    MainFormPointer form;
};

TEST_F(ReadTextTest, TheKeywordIsReadWordByWordAndTheArrowsListEachWordsEntries)
{
    TReadTextForm& reader = OpenReader("学校で本を読みました。");
    EXPECT_EQ(Surfaces(reader), (std::vector<std::string>{"学校", "で", "本", "を", "読み", "まし", "た"}));
    auto* line = Child<ReadingLine>(reader, "ReadingLine");
    EXPECT_EQ(Entries(reader), "[000003] 学校 [がっこう] /(n) school/(P)/");
    // From word 0, four steps pass 学校, で, 本 and を and stop on 読み, index 4. The full stop is not
    // among the seven words, so End goes to た at 6 and two steps left come back to 4.
    for (int i = 0; i < 4; ++i) QTest::keyClick(line, Qt::Key_Right);
    EXPECT_EQ(line->Current(), 4);
    EXPECT_EQ(reader.CurrentForm(), "読む") << "an inflected word by its dictionary form";
    EXPECT_EQ(Entries(reader), "[000002] 読む [よむ] /(v5m,vt) to read/(P)/");
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClick(line, Qt::Key_Left);
    QTest::keyClick(line, Qt::Key_Left);
    EXPECT_EQ(line->Current(), 4);

    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->currentText(), "読む");
    EXPECT_EQ(MemoLines(*form).at(0), "[000002] 読む [よむ] /(v5m,vt) to read/(P)/");
}

// Ctrl+D keeps the current word's best entry, with the sentence it was read in.
TEST_F(ReadTextTest, AWordAddedFromTheReaderKeepsItsSentence)
{
    TReadTextForm& reader = OpenReader("学校で本を読みました。");
    auto* line = Child<ReadingLine>(reader, "ReadingLine");
    for (int i = 0; i < 4; ++i) QTest::keyClick(line, Qt::Key_Right);
    QTest::keyClick(line, Qt::Key_D, Qt::ControlModifier);
    const std::vector<WordEntry> words = ReadWordList((dir.Path() / "words.tsv").string());
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].headword, "読む");
    EXPECT_EQ(words[0].record, 2u);
    EXPECT_EQ(words[0].sentence, "学校で本を読みました。");
    EXPECT_EQ(words[0].senses, (std::vector<WordSense>{{1, "v5m,vt"}}));
}

TEST_F(ReadTextTest, TheSelectionIsReadBeforeTheKeywordAndAgainInTheSameWindow)
{
    TReadTextForm& first = OpenReader("本");
    EnterInKeywordBox(*form, "本");
    TMemo* memo = Child<TMemo>(*form, "Memo1");
    memo->selectAll();
    // The keyword changes to 学校 while the memo keeps its selection, so the two sources differ and
    // the surfaces tell which one was read.
    TReadTextForm& again = OpenReader("学校");
    EXPECT_EQ(&first, &again) << "one reader, read anew";
    const std::vector<std::string> surfaces = Surfaces(again);
    EXPECT_NE(std::find(surfaces.begin(), surfaces.end(), "本"), surfaces.end()) << "the selected line";
    EXPECT_EQ(std::find(surfaces.begin(), surfaces.end(), "学校"), surfaces.end()) << "not the keyword";
}

TEST_F(ReadTextTest, PitchIsDrawnOrGivenAsANumber)
{
    TReadTextForm& reader = OpenReader("箸");
    const ReadWord& word = Child<ReadingLine>(reader, "ReadingLine")->Words().at(0);
    // One flag for each of the two morae of はし: the first high, the second low.
    EXPECT_EQ(word.high, (std::vector<bool>{true, false}));
    const QImage drawn = Child<ReadingLine>(reader, "ReadingLine")->grab().toImage();
    Child<QCheckBox>(reader, "PitchAsNumbers")->setChecked(true);
    const QImage numbered = Child<ReadingLine>(reader, "ReadingLine")->grab().toImage();
    EXPECT_NE(drawn, numbered);
}

} // namespace
