// The window's features beyond its classic form, on the offscreen platform: the
// SEARCH menu, smart search and the modes, highlights, the count field, watching the
// clipboard, the text size, and the settings they keep.
#include "gui/main_form.h"

#include "gui/clipboard_watch.h"
#include "gui/memo.h"
#include "gui/status_texts.h"
#include "tests/support/children.h"
#include "tests/support/encodings.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Checks what the main window shows and stores as its SEARCH menu is used. A test creates the form
// itself, so that it can change the settings file or the dictionary first; it then enters
// keywords, triggers menu actions and reads the result list, the count field, the marks or the
// settings. Items keep their state from step to step, and closing the form writes the settings and
// waits for an index being saved, which is why some tests close one form and open another on the
// same folder. The separator stands between the hits and the line that counts them.
const std::string Separator(100, '=');

class SearchMenuTest : public MainFormFixture {
protected:
    SearchMenuTest()
    {
        // Records are numbered from the header line at 0: 猫 is 1, 子猫 2, 食べる 3, 猫舌 4 and CATV 5.
        // The expected lines rely on these numbers, so a new entry belongs at the end.
        dir.Write("edict",
            Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/(P)/\n子猫 [こねこ] /(n) kitten/\n"
                "食べる [たべる] /(v1,vt) to eat/(P)/\n猫舌 [ねこじた] /(n) cat tongue/\n"
                "CATV /(n) cable television/\n"));
    }
    MainFormPointer Create() { return OpenMainForm(FormShown::Shown); }
    // The marked texts, line by line, as "line:text".
    static std::vector<std::string> Marks(const TMainForm& form)
    {
        const TMemo& memo = *Child<TMemo>(form, "Memo1");
        std::vector<std::string> marks;
        // The line is the row in the memo, counted from 0, not the record number; start and length
        // count characters within that row.
        for (const auto& [line, start, length] : memo.Highlights())
            marks.push_back(
                std::to_string(line) + ":" + memo.document()->findBlockByNumber(line).text().mid(start, length).toStdString());
        return marks;
    }
    static QString Count(const TMainForm& form) { return Child<QLabel>(form, "StatusCount")->text(); }
};

TEST_F(SearchMenuTest, TheMenuComesThirdWithItsItemsInOrder)
{
    auto form = Create();
    const QList<QAction*> menus = Child<QMenuBar>(*form, "MainMenu")->actions();
    // Stops the test here if the number is wrong, since the menus are taken by index below.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&FILE") << "opened by Alt+F";
    EXPECT_EQ(menus[1]->text(), "&MISC");
    EXPECT_EQ(menus[2]->text(), "&SEARCH");
    QStringList items;
    // A separator becomes "-". shortcut() gives only the first of an item's shortcuts, so LARGER
    // TEXT is listed with Ctrl++ and its second one is counted further down.
    for (QAction* item : menus[2]->menu()->actions())
        items << (item->isSeparator() ? QStringLiteral("-")
                                      : item->text() + (item->shortcuts().isEmpty() ? "" : " " + item->shortcut().toString()));
    EXPECT_EQ(items,
        (QStringList{"SMART SEARCH Ctrl+M", "-", "ANYWHERE", "EXACT", "PREFIX", "SUFFIX", "WORD", "-", "SPLIT SENTENCE", "-",
            "DICTIONARIES", "-", "WATCH CLIPBOARD", "-", "LARGER TEXT Ctrl++", "SMALLER TEXT Ctrl+-", "WRAP LINES",
            "PITCH ACCENT", "-", "KANJI Ctrl+K", "FIND KANJI Ctrl+Shift+K", "ADD TO WORD LIST Ctrl+D", "READ TEXT Ctrl+R", "-",
            "BACK Alt+Left", "FORWARD Alt+Right", "KEEP HISTORY"}));
    EXPECT_EQ(Child<QAction>(*form, "MenuLargerText")->shortcuts().size(), 2) << "Ctrl+= as well";
    EXPECT_TRUE(Child<QAction>(*form, "MenuAnywhere")->isChecked());
    EXPECT_FALSE(Child<QAction>(*form, "MenuSmartSearch")->isChecked());
    EXPECT_FALSE(Child<QAction>(*form, "MenuWatchClipboard")->isChecked());
    for (const char* name : {"MenuSplitSentence", "MenuWrapLines", "MenuPitchAccent", "MenuKanji", "MenuKeepHistory"})
        EXPECT_FALSE(Child<QAction>(*form, name)->isChecked()) << name;
    EXPECT_FALSE(Child<QAction>(*form, "MenuBack")->isEnabled()) << "no search yet";
    EXPECT_FALSE(Child<QAction>(*form, "MenuForward")->isEnabled());
}

TEST_F(SearchMenuTest, SmartSearchAndModesSearchTheKeywordAgain)
{
    auto form = Create();
    // The plain search lists its hits in the order of the file: records 1, 2 and 4.
    EnterInKeywordBox(*form, "ねこ");
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000002] 子猫 [こねこ] /(n) kitten/",
            "[000004] 猫舌 [ねこじた] /(n) cat tongue/", Separator, "3Records HIT!"}))
        << "the plain search by default";

    // The steps build on each other, and the keyword is not entered again: triggering an item
    // repeats the search. Smart search is switched on while WORD is still chosen, hence no hits,
    // and stays on for the last two steps. There ANYWHERE ranks its hits: the reading ねこ itself,
    // then ねこじた that begins with it, then こねこ that ends with it, so 1, 4, 2 in place of the file's
    // 1, 2, 4.
    const struct {
        const char* item;
        std::vector<std::string> lines;
    } steps[] = {
        {"MenuSuffix", {"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000002] 子猫 [こねこ] /(n) kitten/", Separator, "2Records HIT!"}},
        {"MenuPrefix",
            {"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000004] 猫舌 [ねこじた] /(n) cat tongue/", Separator, "2Records HIT!"}},
        {"MenuExact", {"[000001] 猫 [ねこ] /(n) cat/(P)/", Separator, "1Records HIT!"}},
        {"MenuWord", {Separator, "0Records HIT!"}},
        {"MenuSmartSearch", {Separator, "0Records HIT!"}}, // no gloss holds ねこ as a word
        {"MenuExact", {"[000001] 猫 [ねこ] /(n) cat/(P)/", Separator, "1Records HIT!"}},
        {"MenuAnywhere",
            {"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000004] 猫舌 [ねこじた] /(n) cat tongue/",
                "[000002] 子猫 [こねこ] /(n) kitten/", Separator, "3Records HIT!"}},
    };
    for (const auto& step : steps) {
        Child<QAction>(*form, step.item)->trigger();
        EXPECT_EQ(MemoLines(*form), step.lines) << step.item;
    }
    EXPECT_TRUE(form->CurrentSettings().SmartSearch);
    EXPECT_EQ(form->CurrentSettings().SearchModeName, "anywhere");

    // 食べた stands in no record. Smart search goes back to 食べる and adds the form it started from and
    // its name to the line.
    EnterInKeywordBox(*form, "食べた");
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{"[000003] 食べる [たべる] /(v1,vt) to eat/(P)/  ← 食べた: past", Separator, "1Records HIT!"}));
}

TEST_F(SearchMenuTest, SplitSentenceListsEachWordsBestEntry)
{
    auto form = Create();
    Child<QAction>(*form, "MenuSplitSentence")->trigger();
    EXPECT_TRUE(form->CurrentSettings().SplitSentence);
    // The comma only divides the text: two words, two lines, each with the word it came from after
    // the arrow.
    EnterInKeywordBox(*form, "猫、食べた");
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{"[000001] 猫 [ねこ] /(n) cat/(P)/  ← 猫",
            "[000003] 食べる [たべる] /(v1,vt) to eat/(P)/  ← 食べた: past", Separator, "2Records HIT!"}));
    EXPECT_EQ(Count(*form), "2");
    // The second trigger switches the item off and searches again; the whole text 猫、食べた, comma
    // included, is in no record.
    Child<QAction>(*form, "MenuSplitSentence")->trigger();
    EXPECT_EQ(MemoLines(*form), (std::vector<std::string>{Separator, "0Records HIT!"})) << "the plain search again";
}

TEST_F(SearchMenuTest, SplitSentenceNeverEmptiesAnEnglishKeyword)
{
    auto form = Create();
    Child<QAction>(*form, "MenuSplitSentence")->trigger();
    EnterInKeywordBox(*form, "to eat");
    const std::vector<std::string> lines = MemoLines(*form);
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 looks only at the start of the line, so this says that the line begins
    // with the entry, whatever follows it.
    EXPECT_EQ(lines.front().rfind("[000003] 食べる [たべる]", 0), 0u) << lines.front();
    EXPECT_EQ(Count(*form), "1");
}

TEST_F(SearchMenuTest, SplitSentenceCutsTheFirstFourThousandCharactersOfALongerText)
{
    auto form = Create();
    Child<QAction>(*form, "MenuSplitSentence")->trigger();
    QString text;
    // One unit has five characters, so the text has 5,000. The first 4,000 hold 800 whole units of
    // two words each, which gives the 1,600 below.
    for (int i = 0; i < 1000; ++i) text += QStringLiteral("食べた猫、");
    EnterInKeywordBox(*form, text);
    EXPECT_EQ(Count(*form), "1,600 · the first 4,000 characters split") << "800 of each word, of 4,000 characters";
    EnterInKeywordBox(*form, "猫、食べた");
    EXPECT_EQ(Count(*form), "2") << "a short text is split whole, and said no more";
}

TEST_F(SearchMenuTest, TheFirstSmartSearchSavesTheIndexAndTheNextStartReadsItBack)
{
    // Looks for the extension alone, so the test does not depend on how an index file is named.
    const auto savedIndexes = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().extension() == ".index") found.push_back(entry.path());
        return found;
    };
    // The ranked order, 1, 4, 2. The plain search would give 1, 2, 4, so this list also proves
    // that smart search was at work.
    const std::vector<std::string> smartNeko{"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000004] 猫舌 [ねこじた] /(n) cat tongue/",
        "[000002] 子猫 [こねこ] /(n) kitten/", Separator, "3Records HIT!"};
    auto form = Create();
    EnterInKeywordBox(*form, "ねこ");
    Child<QAction>(*form, "MenuExact")->trigger();
    EXPECT_TRUE(savedIndexes().empty()) << "the plain search and the modes need none";
    // Back from EXACT before smart search goes on; otherwise only record 1 would be found and the
    // order could not be seen.
    Child<QAction>(*form, "MenuAnywhere")->trigger();
    Child<QAction>(*form, "MenuSmartSearch")->trigger();
    EXPECT_EQ(MemoLines(*form), smartNeko);
    form.reset(); // waits for the save
    const auto saved = savedIndexes();
    ASSERT_EQ(saved.size(), 1u) << "beside the portable program";
    struct stat before {};
    ASSERT_EQ(::stat(saved[0].c_str(), &before), 0);

    // Smart search is not triggered again: the setting written when the first form closed switches
    // it on, and the search then needs the index.
    form = Create();
    EnterInKeywordBox(*form, "ねこ");
    EXPECT_EQ(MemoLines(*form), smartNeko);
    form.reset();
    struct stat after {};
    ASSERT_EQ(::stat(saved[0].c_str(), &after), 0);
    // The inode number stands for the file itself, so an equal one means that no new file was put
    // in the place of the first.
    EXPECT_EQ(after.st_ino, before.st_ino) << "read back, not built and saved again";
}

// A dictionary too large to index within a frame: its first smart search is the plain
// one, said in the count field, while the index is built off the window's thread; the
// searches after it are ranked. A window closed during the build waits for it and
// still saves the index; a window shown and left alone starts the build itself.
TEST_F(SearchMenuTest, TheFirstSmartSearchOfALargeDictionaryIsPlainWhileItsIndexIsBuilt)
{
    std::string bytes = Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/(P)/\n子猫 [こねこ] /(n) kitten/\n"
                            "食べる [たべる] /(v1,vt) to eat/(P)/\n猫舌 [ねこじた] /(n) cat tongue/\n");
    // Fills the file to twice the size below which an index is built at once, so the build goes to
    // the background. The filler words do not hold ねこ and leave the hits as they are.
    for (int i = 0; bytes.size() < 2 * SearchedDictionary::BuiltAtOnceBelow; ++i)
        bytes += "WORD" + std::to_string(i) + " /(n) filler/\n";
    dir.Write("edict", bytes);
    // Smart search is on from the start, so the first keyword already asks for an index that is
    // not there.
    dir.Write("Quillmere.ini", "[Quillmere]\nSmartSearch=1\n");
    const auto savedIndexes = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().extension() == ".index") found.push_back(entry.path());
        return found;
    };
    auto form = Create();
    EnterInKeywordBox(*form, "ねこ");
    // The file's order, 1, 2, 4, shows that the search was the plain one although smart search is
    // on.
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000002] 子猫 [こねこ] /(n) kitten/",
            "[000004] 猫舌 [ねこじた] /(n) cat tongue/", Separator, "3Records HIT!"}));
    EXPECT_EQ(Count(*form), "3" + IndexingNote());
    // The same keyword searched again until its index is there; the window never waits.
    for (int tries = 0; Count(*form).endsWith(IndexingNote()) && tries < 3000; ++tries) {
        QTest::qWait(20);
        Child<QAction>(*form, "MenuAnywhere")->trigger();
    }
    // The same three hits, now ranked with the index: 1, 4, 2.
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000004] 猫舌 [ねこじた] /(n) cat tongue/",
            "[000002] 子猫 [こねこ] /(n) kitten/", Separator, "3Records HIT!"}));
    EXPECT_EQ(Count(*form), "3");
    form.reset();
    ASSERT_EQ(savedIndexes().size(), 1u);

    // Without the saved file the next form has to build the index anew.
    std::filesystem::remove(savedIndexes()[0]);
    form = Create();
    EnterInKeywordBox(*form, "ねこ");
    // The note proves that the build was still under way, so the reset below does close the window
    // in the middle of it.
    EXPECT_EQ(Count(*form), "3" + IndexingNote());
    form.reset(); // at once, the index still being built
    EXPECT_EQ(savedIndexes().size(), 1u) << "the build was waited for, and saved";

    // Shown and left alone, the window builds the index a moment later by itself.
    std::filesystem::remove(savedIndexes()[0]);
    form = Create();
    // No keyword is entered here; the loop only lets events run and looks for the file, for about
    // a minute at most.
    for (int tries = 0; savedIndexes().empty() && tries < 3000; ++tries) QTest::qWait(20);
    EXPECT_EQ(savedIndexes().size(), 1u) << "built and saved before any search";
}

TEST_F(SearchMenuTest, ResultLinesMarkWhereTheyMatched)
{
    auto form = Create();
    EnterInKeywordBox(*form, "cat");
    // Rows 0, 1 and 2 are records 1, 4 and 5. The mark on CATV keeps the letters of the entry, not
    // those of the keyword.
    EXPECT_EQ(Marks(*form), (std::vector<std::string>{"0:cat", "1:cat", "2:CAT"})) << "the plain search, case ignored";
    // The marks from here on are smart search's: the text marked is what the keyword stands for,
    // which need not be the keyword as typed.
    Child<QAction>(*form, "MenuSmartSearch")->trigger();
    EnterInKeywordBox(*form, "taberu");
    EXPECT_EQ(Marks(*form), std::vector<std::string>{"0:たべる"}) << "the kana a romaji keyword spells";
    EnterInKeywordBox(*form, "食べた");
    EXPECT_EQ(Marks(*form), std::vector<std::string>{"0:食べる"}) << "the dictionary form of an inflected keyword";
    EnterInKeywordBox(*form, "neko");
    EXPECT_EQ(Marks(*form), (std::vector<std::string>{"0:ねこ", "1:ねこ"}));
}

TEST_F(SearchMenuTest, TheCountFieldShowsTheDictionaryThenWhatTheLimitCut)
{
    // Written before the form is created, which reads it at its start.
    dir.Write("Quillmere.ini", "[Setting]\nLimitCount=2\n");
    auto form = Create();
    // The header line is counted too: five words and the header make 6.
    EXPECT_TRUE(Count(*form).startsWith("6 records · ")) << Count(*form).toStdString();
    EnterInKeywordBox(*form, "ねこ");
    // Two lines are listed, but the count goes on past the limit to all three hits. With a single
    // hit, as for kitten, nothing is cut and the field shows the plain number.
    EXPECT_EQ(Count(*form), "2 of 3") << "counted in the search's own pass";
    EnterInKeywordBox(*form, "kitten");
    EXPECT_EQ(Count(*form), "1");
    Child<QAction>(*form, "MenuSmartSearch")->trigger();
    EXPECT_EQ(Count(*form), "1");
    EnterInKeywordBox(*form, "cat");
    // The same keyword under smart search, which has to count past the limit as well.
    EXPECT_EQ(Count(*form), "2 of 3");

    // Called directly for numbers the small dictionary cannot reach: thousands are grouped, and
    // "of" is left out when all hits are shown.
    EXPECT_EQ(CountText(200, 3214), "200 of 3,214");
    EXPECT_EQ(CountText(1234567, 1234567), "1,234,567");
    EXPECT_EQ(DictionaryText(267381, "2021-02-03"), "267,381 records · 2021-02-03");
}

TEST_F(SearchMenuTest, WithoutADictionaryTheCountFieldSaysSoInItsWarningColour)
{
    // Removed before the form is created, so the form starts without it.
    std::filesystem::remove(dir.Path() / "edict");
    auto form = Create();
    const QLabel& field = *Child<QLabel>(*form, "StatusCount");
    EXPECT_EQ(field.text(), "no dictionary");
    // The expected colour is worked out from the form's own palette, so the test holds for light
    // and dark colours alike.
    EXPECT_EQ(field.palette().color(QPalette::WindowText), WarningColour(form->palette()));
}

TEST_F(SearchMenuTest, WatchingTheClipboardLooksUpNewJapaneseOnce)
{
    auto form = Create();
    // A change is read once the clipboard has settled.
    const auto settle = [] { QTest::qWait(ClipboardWatch::SettleMilliseconds * 2); };
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("猫舌"));
    settle();
    EXPECT_EQ(MemoLines(*form).size(), 0u) << "not watched by default";

    Child<QAction>(*form, "MenuWatchClipboard")->trigger();
    EXPECT_TRUE(form->CurrentSettings().WatchClipboard);
    // Both changes come without a wait between them, so they fall into one settling time and 猫 is
    // not looked up. The spaces around 子猫 are gone from the keyword box afterwards.
    clipboard->setText(QStringLiteral("猫"));
    clipboard->setText(QStringLiteral("  子猫 "));
    EXPECT_EQ(MemoLines(*form).size(), 0u) << "not before it has settled";
    // Polls until the list has its three lines: the entry, the separator and the count.
    QTRY_COMPARE(MemoLines(*form).size(), 3u);
    EXPECT_EQ(MemoLines(*form).front(), "[000002] 子猫 [こねこ] /(n) kitten/") << "the last change only";
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->currentText(), "子猫");

    // Each text fails for one reason. 子猫 equals the last one looked up once its spaces are cut; 41
    // characters are one more than the limit; the last two hold Japanese but also a character that
    // rules the text out.
    const struct {
        const char* name;
        QString text;
    } ignored[] = {
        {"the same text again", QStringLiteral("子猫")},
        {"no Japanese", QStringLiteral("cat")},
        {"longer than 40 characters", QString(41, u'猫')},
        {"a character put in for bytes that were none", QStringLiteral("猫\uFFFD")},
        {"a control character", QStringLiteral("猫\u0001")},
    };
    for (const auto& c : ignored) {
        // Cleared first, so that a single line in the list would betray a search.
        Child<TMemo>(*form, "Memo1")->Clear();
        clipboard->setText(c.text);
        settle();
        EXPECT_EQ(MemoLines(*form).size(), 0u) << c.name;
    }
    QMimeData* image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard takes ownership of the data, so the test must not delete it.
    clipboard->setMimeData(image);
    settle();
    EXPECT_EQ(MemoLines(*form).size(), 0u) << "no text at all";

    // The result list's own copy is the program's, not something to look up.
    EnterInKeywordBox(*form, "ねこ");
    // Keyboard focus needs an active window, so the test waits for that before it gives the memo
    // the focus.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TMemo& memo = *Child<TMemo>(*form, "Memo1");
    memo.setFocus();
    QTextCursor cursor(memo.document()->findBlockByNumber(0));
    // The line starts with [000001] and a space, nine characters, so position 9 is 猫. Moving one
    // further with the anchor kept selects that character alone.
    cursor.setPosition(cursor.position() + 9);
    cursor.setPosition(cursor.position() + 1, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    memo.copy();
    settle();
    // First makes sure that the copy took place. 猫 is short, Japanese and new, so only its coming
    // from the program itself keeps it from being looked up, and the keyword stays ねこ.
    EXPECT_EQ(clipboard->text(), "猫");
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->currentText(), "ねこ");
}

TEST_F(SearchMenuTest, TextSizeStepsWithinItsBounds)
{
    dir.Write("Quillmere.ini", "[Quillmere]\nTextSize=30\n");
    auto form = Create();
    const auto size = [&] { return Child<TMemo>(*form, "Memo1")->font().pointSize(); };
    EXPECT_EQ(size(), 30) << "as stored";
    Child<QAction>(*form, "MenuLargerText")->trigger();
    // 30 is kept as stored, though it is no step of its own: from it the size goes up to 32, and
    // from 32 down to 28.
    EXPECT_EQ(size(), 32);
    Child<QAction>(*form, "MenuLargerText")->trigger();
    EXPECT_EQ(size(), 32) << "no larger than 32";
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->font().pointSize(), 32);
    // An angle of -120 is one notch of the wheel towards the user, which makes the text one step
    // smaller. The event goes to the viewport, where a scroll area gets its wheel events.
    QWheelEvent wheel(
        QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Child<TMemo>(*form, "Memo1")->viewport(), &wheel);
    EXPECT_EQ(size(), 28) << "Ctrl and the wheel";
    // Twelve steps are more than it takes from 28 to 8; the surplus ones must change nothing.
    for (int i = 0; i < 12; ++i) Child<QAction>(*form, "MenuSmallerText")->trigger();
    EXPECT_EQ(size(), 8) << "no smaller than 8";
    EXPECT_EQ(form->CurrentSettings().TextSize, 8);
}

TEST_F(SearchMenuTest, TheSettingsFileGainsTheSectionOnlyWhenAnItemWasTouched)
{
    {
        // The form lives in a block of its own, here and below: leaving the block closes it and
        // writes the settings, which are read only after that.
        auto form = Create();
        EnterInKeywordBox(*form, "ねこ");
    }
    const std::string untouched = dir.Read("Quillmere.ini");
    EXPECT_EQ(untouched.find("[Quillmere]"), std::string::npos) << untouched;
    {
        auto form = Create();
        Child<QAction>(*form, "MenuSmartSearch")->trigger();
        Child<QAction>(*form, "MenuPrefix")->trigger();
    }
    // Compared as one piece, so the two keys have to follow the section's name directly and in
    // this order.
    EXPECT_NE(dir.Read("Quillmere.ini").find("[Quillmere]\nSmartSearch=1\nSearchMode=prefix\n"), std::string::npos)
        << dir.Read("Quillmere.ini");
    EXPECT_EQ(dir.Read("Quillmere.ini").find("SplitSentence"), std::string::npos) << "at its default, not written";
    {
        auto form = Create();
        // The settings of the form before are still in the file, and SplitSentence is added to
        // them.
        Child<QAction>(*form, "MenuSplitSentence")->trigger();
    }
    EXPECT_NE(dir.Read("Quillmere.ini").find("SplitSentence=1\n"), std::string::npos) << dir.Read("Quillmere.ini");
    {
        auto form = Create();
        EXPECT_TRUE(Child<QAction>(*form, "MenuSmartSearch")->isChecked()) << "read back at the next start";
        EXPECT_TRUE(Child<QAction>(*form, "MenuPrefix")->isChecked());
    }
}

} // namespace
