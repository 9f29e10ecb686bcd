// The main dictionary and extra ones searched together in the window: SEARCH >
// DICTIONARIES, the labelled lines numbered in their own files, the ranked search
// over all, the records taken from the right file, and a file that is missing.
#include "gui/main_form.h"

#include "core/app/app_files.h"
#include "gui/dictionary_texts.h"
#include "gui/file_names.h"
#include "gui/listed_records.h"
#include "gui/load_file_form.h"
#include "gui/memo.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"
#include "tests/support/load_dialog_watch.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"
#include "tests/support/slow_reads.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every test starts a main form on a temp folder and compares what the window lists with lines
// written out in full. The fixture's constructor puts the two dictionary files down first, and a
// test adds its settings before it creates the form, because the form reads them as it starts.
// From there keywords and menu items drive the search, and the memo, the count label and the
// message boxes are read back. Index files and the settings file are read only after form.reset(),
// when the form has finished with them.
const std::string Separator(100, '=');

class DictionariesTest : public MainFormFixture {
protected:
    DictionariesTest()
    {
        // The header is record 0, so the entries count from 1. The keyword 田 used in most tests
        // hits records 1 and 2 and misses 猫, record 3.
        dir.Write("edict",
            Euc("　？？？ /EDICT header/\n山田 [やまだ] /(n) mountain rice field/\n田 [た] /(n) rice field/(P)/\n"
                "猫 [ねこ] /(n) cat/\n"));
        // Here 田 hits records 2 and 3 and misses 山. Numbers that ran on from edict's four records
        // would give 6 and 7, so the expected lines tell the two ways apart.
        dir.Write("enamdict",
            Euc("　？？？ /ENAMDICT header/\n山 [やま] /(s) Yama/\n山田 [やまだ] /(s) Yamada/\n田中 [たなか] /(s) Tanaka/\n"));
    }
    MainFormPointer Create() { return OpenMainForm(FormShown::Shown); }
    static TMemo& Memo(const TMainForm& form) { return *Child<TMemo>(form, "Memo1"); }
    static QString Count(const TMainForm& form) { return Child<QLabel>(form, "StatusCount")->text(); }
    // Line counts from 0, and column is added to the position where that line starts, so it counts
    // the label and the record number too. The line must exist: past the last one Qt hands back an
    // invalid block and the cursor made from it is null.
    static void Caret(TMainForm& form, int line, int column)
    {
        QTextCursor cursor(Memo(form).document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + column);
        Memo(form).setTextCursor(cursor);
    }
    std::vector<std::filesystem::path> SavedIndexes() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().extension() == ".index") found.push_back(entry.path().filename());
        // A directory is walked in no set order; sorting puts edict- before enamdict-, which the
        // tests rely on when they index the result.
        std::sort(found.begin(), found.end());
        return found;
    }
};

// What 田 lists while edict alone is searched: no label stands before the number.
const std::vector<std::string> PlainLines{
    "[000001] 山田 [やまだ] /(n) mountain rice field/", "[000002] 田 [た] /(n) rice field/(P)/", Separator, "2Records HIT!"};

TEST_F(DictionariesTest, BothAreListedAsOneEachLineLabelledAndNumberedInItsOwnFile)
{
    dir.Write("Quillmere.ini", "[Quillmere]\nDictionaries=enamdict\n");
    auto form = Create();
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(form->ExtraDictionaries().size(), 1u);
    // Three names and the header line, which is a record as well.
    EXPECT_EQ(form->ExtraDictionaries()[0]->Records().Count(), 4u);

    EnterInKeywordBox(*form, "田");
    // Both labels fill nine columns, enamdict with one space after it and edict with four, so the
    // numbers line up.
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{"edict    [000001] 山田 [やまだ] /(n) mountain rice field/",
            "edict    [000002] 田 [た] /(n) rice field/(P)/", "enamdict [000002] 山田 [やまだ] /(s) Yamada/",
            "enamdict [000003] 田中 [たなか] /(s) Tanaka/", Separator, "4Records HIT!"}));
    EXPECT_EQ(Count(*form), "4");

    // The record of a line is the one of its own file, without the label.
    EXPECT_EQ(RecordTextOfLine(Memo(*form), 3), "田中 [たなか] /(s) Tanaka/");
    // The index counts the main dictionary as 0, so enamdict is 1 here although it is at place 0
    // in ExtraDictionaries().
    EXPECT_EQ(Memo(*form).RecordOfLine(3)->dictionary, 1u);
    // Column 0 is inside the label, and still the whole record is copied, without the label.
    Caret(*form, 3, 0);
    EXPECT_EQ(SelectedRecordsText(Memo(*form)), "田中 [たなか] /(s) Tanaka/") << "COPY RECORD";
    Child<QAction>(*form, "MenuAddToWordList")->trigger();
    const std::string words = dir.Read("words.tsv");
    // The fields are split by tabs: word, reading, gloss without its (s) tag, dictionary, record
    // number in that file, and the keyword that found it.
    EXPECT_NE(words.find("田中\tたなか\tTanaka\tenamdict\t3\t田\t"), std::string::npos) << words;
    // The label takes columns 0 to 8, the number 9 to 16 and a space 17, so 田中 is at 18 and 19 and
    // column 20 is right behind it. Return then searches for that word.
    Caret(*form, 3, 20);
    Memo(*form).setFocus();
    QTest::keyClick(&Memo(*form), Qt::Key_Return);
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->currentText(), "田中") << "the word at the caret";
    EXPECT_EQ(MemoLines(*form).front(), "enamdict [000003] 田中 [たなか] /(s) Tanaka/");
}

TEST_F(DictionariesTest, TheLimitCountsOverBothAndTheRankedSearchMergesThemByScore)
{
    dir.Write("Quillmere.ini", "[Setting]\nLimitCount=3\n[Quillmere]\nDictionaries=enamdict\n");
    auto form = Create();
    EnterInKeywordBox(*form, "田");
    // Three hits, the separator and the count line. The limit is shared: edict uses two of the
    // three places and enamdict gets the one left.
    EXPECT_EQ(MemoLines(*form).size(), 5u);
    EXPECT_EQ(MemoLines(*form)[2], "enamdict [000002] 山田 [やまだ] /(s) Yamada/");
    EXPECT_EQ(Count(*form), "3 of 4");

    Child<QAction>(*form, "MenuSmartSearch")->trigger();
    // The limit cuts after the ranking, not before. The entry that is 田 itself comes first, then
    // 田中, which the plain search had cut off, and enamdict's 山田 is now the one left out.
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{"edict    [000002] 田 [た] /(n) rice field/(P)/",
            "enamdict [000003] 田中 [たなか] /(s) Tanaka/", "edict    [000001] 山田 [やまだ] /(n) mountain rice field/",
            Separator, "3Records HIT!"}))
        << "the names' prefix hit before the main dictionary's hit inside a word";
    EXPECT_EQ(Count(*form), "3 of 4");
    form.reset(); // waits for the saves
    const auto saved = SavedIndexes();
    ASSERT_EQ(saved.size(), 2u) << "an index for each file";
    EXPECT_TRUE(saved[0].string().starts_with("edict-"));
    EXPECT_TRUE(saved[1].string().starts_with("enamdict-"));
}

TEST_F(DictionariesTest, TickingADictionaryLoadsItAndSearchesAgainUntickingDropsIt)
{
    auto form = Create();
    const QMenu* menu = Child<QMenu>(*form, "MenuDictionaries");
    QStringList items;
    // A star marks a ticked item, so this one comparison checks names, order and that nothing is
    // ticked at first.
    for (const QAction* item : menu->actions()) items << item->text() + (item->isChecked() ? " *" : "");
    EXPECT_EQ(items, (QStringList{"ENAMDICT names", "COMPDIC computing"}));
    EnterInKeywordBox(*form, "田");
    EXPECT_EQ(MemoLines(*form), PlainLines);

    // Nothing waits between the click and the checks: the load and the repeated search must both
    // be done when trigger() returns.
    Child<QAction>(*form, "MenuEnamdict")->trigger();
    EXPECT_EQ(form->ExtraDictionaries().size(), 1u);
    EXPECT_EQ(MemoLines(*form).size(), 6u) << "searched again";
    EXPECT_EQ(MemoLines(*form)[0], "edict    [000001] 山田 [やまだ] /(n) mountain rice field/");
    Child<QAction>(*form, "MenuEnamdict")->trigger();
    EXPECT_TRUE(form->ExtraDictionaries().empty());
    EXPECT_EQ(MemoLines(*form), PlainLines) << "the lines as they were, byte for byte";
    form.reset();
    EXPECT_EQ(dir.Read("Quillmere.ini").find("Dictionaries"), std::string::npos) << "none searched: nothing written";

    // Each new form on the same folder acts as the next start. This one leaves the setting behind,
    // and the one after it has to pick it up.
    form = Create();
    Child<QAction>(*form, "MenuEnamdict")->trigger();
    form.reset();
    EXPECT_NE(dir.Read("Quillmere.ini").find("[Quillmere]\nDictionaries=enamdict\n"), std::string::npos)
        << dir.Read("Quillmere.ini");
    form = Create();
    EXPECT_TRUE(Child<QAction>(*form, "MenuEnamdict")->isChecked()) << "loaded again at the next start";
    EXPECT_EQ(form->ExtraDictionaries().size(), 1u);
}

// Abort on an extra dictionary's load ends that load only: the records read stay and
// are searched, and no index is saved for a file that was not read whole.
TEST_F(DictionariesTest, AbortingAnExtraLoadKeepsWhatItReadAndSavesNoIndexForIt)
{
    const std::size_t lines = 1000000;
    std::string names = Euc("田中 [たなか] /(s) Tanaka/\n");
    names.reserve(lines * 8);
    for (std::size_t i = 1; i < lines; ++i) names += "record\n";
    // Replaces the fixture's small file, before the tick below loads it.
    dir.Write("enamdict", names);
    auto form = Create();
    QString loading;
    {
        const SlowReads slowReads; // the load lasts until the dialog is up
        const LoadDialogWatch watch([&](TLoadFileForm& dialog) {
            // The name is copied out while the dialog is up, for the check after the load.
            loading = Child<QLabel>(dialog, "LblFileName")->text();
            Child<QPushButton>(dialog, "BtnAbort")->click();
        });
        // trigger() returns only once the load has ended, so Abort has to be pressed from the
        // watch while this call runs. The block then ends the slow reads before anything is
        // searched.
        Child<QAction>(*form, "MenuEnamdict")->trigger();
    }
    EXPECT_TRUE(loading.contains("enamdict")) << loading.toStdString();
    ASSERT_EQ(form->ExtraDictionaries().size(), 1u);
    EXPECT_FALSE(form->ExtraDictionaries()[0]->Whole());
    EXPECT_LT(form->ExtraDictionaries()[0]->Records().Count(), lines);
    Child<QAction>(*form, "MenuSmartSearch")->trigger();
    EnterInKeywordBox(*form, "ねこ");
    // The label shows that the partly read dictionary still takes part in the search, even when
    // the hit comes from edict.
    EXPECT_EQ(MemoLines(*form).front(), "edict    [000003] 猫 [ねこ] /(n) cat/");
    form.reset();
    const auto saved = SavedIndexes();
    // The index of edict was saved, so the one absent for enamdict is due to its load being cut
    // short and not to saving being off.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].string().starts_with("edict-"));
}

TEST_F(DictionariesTest, AMissingFileIsSaidAndTheMainDictionaryStillSearches)
{
    dir.Write("Quillmere.ini", "[Quillmere]\nDictionaries=no-such-dictionary\n");
    auto form = Create();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, MissingDictionaryText(FromFileName((dir.Path() / "no-such-dictionary").string())));
    EXPECT_TRUE(form->ExtraDictionaries().empty());
    // The item stays ticked although its file could not be loaded: the tick follows the setting,
    // not the result.
    EXPECT_TRUE(Child<QAction>(*form, "MenuDictionary no-such-dictionary")->isChecked()) << "an item of its own";
    EnterInKeywordBox(*form, "田");
    // With no extra dictionary loaded the lines carry no labels, as if the setting were not there.
    EXPECT_EQ(MemoLines(*form), PlainLines);
}

} // namespace

// What the setting names is searched once, and only where the dictionaries are: a
// name that leaves their folders is refused, a folder is said to be one, and a file
// searched already (the main one) is not listed twice.
TEST_F(DictionariesTest, TheSettingNamesFilesInTheFoldersEachSearchedOnce)
{
    std::filesystem::create_directory(dir.Path() / "folder");
    const struct {
        const char* value;
        std::vector<QString> said;
    } cases[] = {
        {"edict", {}},
        {"enamdict;./enamdict", {}},
        {"../../../../etc/passwd",
            {RefusedDictionaryText(QStringLiteral(
                "The settings name the dictionary \"../../../../etc/passwd\", which is not a file inside its folders"))}},
        {"folder",
            {UnsearchableDictionaryText(FromFileName((dir.Path() / "folder").string()), QStringLiteral("it is a folder"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The form of the case before is gone by now, so nothing it writes at its end can replace
        // these settings.
        dir.Write("Quillmere.ini", std::string("[Quillmere]\nDictionaries=") + c.value + "\n");
        // Cleared before the form is created, because the messages about the setting come up while
        // it starts.
        boxes.shown.clear();
        auto form = Create();
        std::vector<QString> said;
        for (const auto& box : boxes.shown) said.push_back(box.text);
        EXPECT_EQ(said, c.said);
        // Only the case that names enamdict twice loads anything. It must count as one extra
        // dictionary with 4 hits in all; listed twice, its two hits would make 6.
        const bool names = std::string(c.value).starts_with("enamdict");
        EXPECT_EQ(form->ExtraDictionaries().size(), names ? 1u : 0u);
        EnterInKeywordBox(*form, "田");
        if (!names)
            EXPECT_EQ(MemoLines(*form), PlainLines);
        else
            EXPECT_EQ(MemoLines(*form).back(), "4Records HIT!");
    }
}
