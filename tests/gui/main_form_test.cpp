// The main window on the offscreen platform: start-up with and without a dictionary,
// the settings file, searching from the keyword box and from the result list, the
// keyword history, IGNORE CASE and Esc.
#include "gui/main_form.h"
#include "tests/support/children.h"
#include "tests/support/main_form_fixture.h"
#include "tests/support/main_form_steps.h"

#include "core/app/app_files.h"
#include "gui/application.h"
#include "gui/dictionary_texts.h"
#include "gui/early_start.h"
#include "gui/file_names.h"
#include "gui/load_file_form.h"
#include "gui/memo.h"
#include "gui/window_rules.h"
#include "tests/support/encodings.h"
#include "tests/support/load_dialog_watch.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/simulated_user.h"
#include "tests/support/slow_reads.h"
#include "tests/support/system_call_counter.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

// Runs the real main window in a temporary program folder. A test writes Quillmere.ini and a
// dictionary as it needs them, then builds the form, which reads the settings and loads the
// dictionary or says through a message box why it can't. Most checks go through child widgets
// found by name and through the boxes recorded on the way. The settings are written back when the
// window goes, so tests destroy the form before they read the file again. Searches run from
// ComboKeyWord into Memo1, and Enter in Memo1 sends a word back to the box.
const std::string FirstRunSettings = "[download]\n"
                                     "UserAgent=Quillmere20030113\n"
                                     "EdictUrl=http://ftp.edrdg.org/pub/nihongo/edict.zip\n"
                                     "EdictZip=edict.zip\n"
                                     "EdictFileName=edict\n"
                                     "[Setting]\n"
                                     "LimitCount=200\n"
                                     "IgnoreCase=1\n"
                                     "FormLeft=310\n"
                                     "FormTop=194\n"
                                     "FormHeight=336\n"
                                     "FormWidth=287\n";

class MainFormTest : public MainFormFixture {
protected:
    // Five records, counted from 0: the header is 0, 猫 1, 子猫 2, CATV 3 and エディクト 4. Many tests
    // below rely on the count of 5 and on these numbers in the result lines, so a record added or
    // moved here changes what they expect.
    void WriteDictionary(const std::string& name = "edict")
    {
        dir.Write(name,
            Euc("　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/\n子猫 [こねこ] /(n) kitten/\n"
                "CATV /(n) cable television/\nエディクト /(n) edict/\n"));
    }
    // The start-up load and its message boxes happen all the same. Leaving the window hidden lets
    // a test see the state before the first show, such as a position that showing will correct.
    MainFormPointer Create() { return OpenMainForm(FormShown::Hidden); }
    // Shown and active, as a user finds it, with the keyword box focused.
    MainFormPointer CreateShown() { return OpenMainForm(FormShown::Active); }
    // Lists the entries from the top, the most recent keyword first. The text standing in the edit
    // field is not part of it.
    static QStringList History(const TMainForm& form)
    {
        QStringList items;
        for (int i = 0; i < Child<QComboBox>(form, "ComboKeyWord")->count(); ++i)
            items << Child<QComboBox>(form, "ComboKeyWord")->itemText(i);
        return items;
    }
};

TEST_F(MainFormTest, WithoutDictionaryStartUpAsksBeforeTheWindowIsShownAndNoLoadsNothing)
{
    // Starts as true, so the check fails if the question is never asked. During the question a
    // window that doesn't exist yet counts as not shown.
    bool mainShownDuringQuestion = true;
    boxes.whileShown = [&] {
        mainShownDuringQuestion = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "MainForm") mainShownDuringQuestion = w->isVisible();
    };
    auto form = Create();
    ASSERT_EQ(boxes.shown.size(), 1u);
    const ShownBox& question = boxes.shown[0];
    EXPECT_EQ(question.title, "情報");
    EXPECT_EQ(question.text, DownloadQuestion());
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.defaultButton, QMessageBox::Yes);
    EXPECT_EQ(question.escapeButton, QMessageBox::No);
    EXPECT_FALSE(mainShownDuringQuestion);
    EXPECT_EQ(form->Dictionary().Count(), 0u);
    EXPECT_EQ(Child<QStatusBar>(*form, "StatusBar")->currentMessage(), "");
    EXPECT_EQ(form->windowTitle(), ApplicationTitle() + "-MainForm");
    // The box starts with a design text that is not in the history, which is why the count is 0.
    // The first Enter on it therefore still searches.
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->currentText(), "edict");
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->count(), 0);
}

// The program begins reading the dictionary before the window exists, and the window's
// LOAD takes that read: a file changed in between is seen as it was read. A start
// without a dictionary begins no read and still offers the download.
TEST_F(MainFormTest, TheWindowLoadsWhatTheReadBegunBeforeItRead)
{
    const struct {
        const char* name;
        bool dictionary;
        std::size_t records;
        std::size_t boxes;
    } cases[] = {
        {"a dictionary", true, 5, 0},
        {"none: the download is offered", false, 0, 1},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so the dictionary left by the case before has to go first.
        std::filesystem::remove(dir.Path() / "edict");
        if (c.dictionary) WriteDictionary();
        boxes.shown.clear();
        // Null when there is no dictionary to read; the form is then built without a read and has
        // to ask.
        std::unique_ptr<EarlyRead> early = StartMainDictionaryRead();
        ASSERT_EQ(early != nullptr, c.dictionary) << c.name;
        if (early) {
            // The read must be over before the file is swapped, or it would be open which of the
            // two contents it saw.
            early->WaitEnded(std::chrono::seconds(10));
            dir.Write("replacement", "one record\n");
            // The rename puts another file under the same name. That one holds a single record, so
            // the 5 expected below can only come from the early read.
            std::filesystem::rename(dir.Path() / "replacement", dir.Path() / "edict");
        }
        // Built directly, not through Create, in order to hand over the read. The form owns it
        // from here on.
        auto form = std::make_unique<TMainForm>(nullptr, std::move(early));
        SetApplicationMainForm(form.get());
        EXPECT_EQ(form->Dictionary().Count(), c.records) << c.name;
        ASSERT_EQ(boxes.shown.size(), c.boxes) << c.name;
        if (c.boxes) {
            EXPECT_EQ(boxes.shown[0].text, DownloadQuestion()) << c.name;
        }
        // The window goes before it is unregistered, and the next case starts with neither.
        form.reset();
        SetApplicationMainForm(nullptr);
    }
}

TEST_F(MainFormTest, AFolderInPlaceOfTheDictionaryCountsAsMissing)
{
    // A name that exists is not enough: the start has to tell a folder from a file and ask its
    // question as if nothing were there.
    std::filesystem::create_directory(dir.Path() / "edict");
    auto form = Create();
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(MainFormTest, ADictionaryThatCannotBeLoadedSaysWhy)
{
    // Opening a FIFO for reading waits until someone opens it for writing, and nobody does here.
    // The kind of file has to be found out without such an open.
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0644), 0);
    dir.Write("outside", "not for us\n");
    const struct {
        const char* name;
        const char* fileName;
        const char* shown;
    } cases[] = {
        {"a FIFO, which would block the start for ever", "fifo", "is not a regular file"},
        {"a name that leaves the folder", "../outside", "which is not a file inside the program's folder"},
        {"an absolute name", "/etc/passwd", "which is not a file inside the program's folder"},
    };
    for (const auto& c : cases) {
        // Written anew for each case, because the form of the case before wrote its own settings
        // back when it was destroyed.
        dir.Write("Quillmere.ini", std::string("[download]\nEdictFileName=") + c.fileName + "\n");
        boxes.shown.clear();
        auto form = Create();
        EXPECT_EQ(form->Dictionary().Count(), 0u) << c.name;
        // One box only: a dictionary that is named but refused gets its reason and not the
        // download question as well.
        ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
        // The title tells the two boxes apart, since the download question is titled 情報.
        EXPECT_EQ(boxes.shown[0].title, ApplicationTitle()) << c.name;
        EXPECT_TRUE(boxes.shown[0].text.contains(c.shown)) << c.name << ": " << boxes.shown[0].text.toStdString();
    }
}

// The start loads the dictionary, saying so in the status line; the progress dialog
// comes up only when the load lasts long enough to be seen.
TEST_F(MainFormTest, StartUpLoadsTheDictionaryUnderTheProgressDialogWhenItLasts)
{
    const struct {
        const char* name;
        std::size_t fillerLines;
        bool slow;
        int shown;
    } cases[] = {
        {"a short load", 0, false, 0}, {"a load that lasts", 500000, true, 1}, // 0.85 s at the pace of SlowReads
    };
    for (const auto& c : cases) {
        // Puts the file back to its five records, so that the filler of one case doesn't add to
        // the next.
        WriteDictionary("mydict");
        std::string filler;
        for (std::size_t i = 0; i < c.fillerLines; ++i) filler += "record\n";
        // The filler is plain ASCII, which is the same bytes in EUC-JP, so it can be appended to
        // the encoded text as it stands.
        dir.Write("mydict", dir.Read("mydict") + filler);
        dir.Write("Quillmere.ini", "[download]\nEdictFileName=mydict\n");
        QString statusDuringLoad, dialogTitle, fileShown;
        // Queued before the form is built, so it fires as soon as the load lets events through.
        // Create hasn't returned by then, so the window has to be found by name among the
        // top-level widgets.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "MainForm") statusDuringLoad = w->findChild<QStatusBar*>()->currentMessage();
        });
        // Begun only after the files are in place, so that preparing them isn't slowed down.
        std::optional<SlowReads> slowReads;
        if (c.slow) slowReads.emplace();
        const LoadDialogWatch watch([&](TLoadFileForm& dialog) {
            dialogTitle = dialog.windowTitle();
            fileShown = Child<QLabel>(dialog, "LblFileName")->text();
        });
        auto form = Create();
        slowReads.reset();
        EXPECT_TRUE(boxes.shown.empty()) << c.name;
        EXPECT_EQ(form->Dictionary().Count(), 5u + c.fillerLines) << c.name;
        EXPECT_EQ(statusDuringLoad, "Load [mydict]") << c.name;
        EXPECT_EQ(Child<QStatusBar>(*form, "StatusBar")->currentMessage(), "") << c.name;
        EXPECT_EQ(watch.shown, c.shown) << c.name;
        // Without a dialog its title and file name were never filled in, so there is nothing more
        // to compare.
        if (!c.shown) continue;
        EXPECT_EQ(dialogTitle, ApplicationTitle() + "-LoadFileForm");
        EXPECT_TRUE(fileShown.endsWith("/mydict")) << fileShown.toStdString();
    }
}

TEST_F(MainFormTest, FirstRunWritesTheSettingsFile)
{
    // Built and destroyed in one line: creating the window gives the defaults, destroying it
    // writes them.
    Create().reset();
    // Compares the whole text, so the order of sections and keys counts as much as the values. A
    // new setting has to be added to FirstRunSettings too.
    EXPECT_EQ(dir.Read("Quillmere.ini"), FirstRunSettings);
}

TEST_F(MainFormTest, StoredSettingsAreReadAppliedAndWrittenBack)
{
    // Several keys are left out on purpose to show that they fall back to their defaults and are
    // then written out. LimitCount is given in hexadecimal: 0x10 is read as 16 and comes back in
    // decimal.
    dir.Write("Quillmere.ini",
        "[download]\nUserAgent=\n[Setting]\nLimitCount=0x10\nIgnoreCase=0\n"
        "FormLeft=-4\nFormTop=20\nFormHeight=400\nFormWidth=500\n");
    auto form = Create();
    EXPECT_EQ(form->CurrentSettings().UserAgent, "");
    EXPECT_EQ(form->CurrentSettings().EdictZip, "edict.zip");
    EXPECT_EQ(form->CurrentSettings().LimitCount, 16);
    EXPECT_FALSE(form->CurrentSettings().IgnoreCase);
    EXPECT_FALSE(Child<QAction>(*form, "MenuIgnoreCase")->isChecked());
    // Before the first show the stored position stands as it was read; the correction to 0 comes
    // with show and is what gets saved.
    EXPECT_EQ(form->pos(), QPoint(-4, 20));
    EXPECT_EQ(form->size(), QSize(500, 400));
    form->show();
    EXPECT_EQ(form->pos(), QPoint(0, 20)) << "a negative edge becomes 0 at the first show";
    form.reset();
    EXPECT_EQ(dir.Read("Quillmere.ini"),
        "[download]\nUserAgent=\nEdictUrl=http://ftp.edrdg.org/pub/nihongo/edict.zip\n"
        "EdictZip=edict.zip\nEdictFileName=edict\n[Setting]\nLimitCount=16\n"
        "IgnoreCase=0\nFormLeft=0\nFormTop=20\nFormHeight=400\nFormWidth=500\n");
}

TEST(WindowRules, BoundsAreKeptInsideTheScreen)
{
    // At the right edge the left side becomes 1024 - 300 = 724, with the size unchanged. A
    // rectangle larger than the screen is cut to its size and starts at its corner, and a width of
    // -5 or a height of 0 becomes 1.
    const QRect screen(0, 0, 1024, 768);
    const struct {
        const char* name;
        QRect wanted;
        QRect kept;
    } cases[] = {
        {"inside stays", {10, 20, 300, 200}, {10, 20, 300, 200}},
        {"too wide and too high", {0, 0, 99999999, 99999999}, {0, 0, 1024, 768}},
        {"off to the right comes back", {5000, 100, 300, 200}, {724, 100, 300, 200}},
        {"off above comes back", {100, -900, 300, 200}, {100, 0, 300, 200}},
        {"no size takes one pixel", {10, 10, -5, 0}, {10, 10, 1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(KeepOnScreen(c.wanted, screen), c.kept) << c.name;
    // This screen starts at x = 1024, so a window at 0 has to move there: the limits are the
    // screen's own edges, not 0 and its width.
    EXPECT_EQ(KeepOnScreen({0, 0, 300, 200}, {1024, 0, 1280, 1024}), QRect(1024, 0, 300, 200)) << "a second screen";
}

TEST_F(MainFormTest, BoundsFromTheSettingsFileAreKeptOnTheScreenAndWrittenBackAsShown)
{
    // All four values are far out of range at once, so both size and position need correcting.
    dir.Write("Quillmere.ini", "[Setting]\nFormLeft=-99999999\nFormTop=99999999\nFormHeight=99999999\nFormWidth=99999999\n");
    auto form = Create();
    form->show();
    const QRect available = form->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form->frameGeometry())) << "on the screen, and no larger";
    // In Qt pos is the corner of the frame while size leaves the frame out. The settings store the
    // same pair, so these values can be compared with the file directly.
    const QRect shown(form->pos(), form->size());
    form.reset();
    const std::string settings = dir.Read("Quillmere.ini");
    // The newline after the value keeps a longer number with the same first digits from matching.
    for (const auto& [key, value] : {std::pair{"FormLeft=", shown.x()}, {"FormTop=", shown.y()}, {"FormHeight=", shown.height()},
             {"FormWidth=", shown.width()}})
        EXPECT_NE(settings.find(key + std::to_string(value) + "\n"), std::string::npos) << key << " in\n" << settings;
}

TEST_F(MainFormTest, AUtf8SettingsFileNamesItsDictionaryAndStaysUtf8)
{
    WriteDictionary("辞書 wörterbuch.txt"); // ö has no Shift_JIS form
    // If the file were taken for Shift_JIS, the name would be misread and the dictionary not
    // found; if it were written back as Shift_JIS, the ö would be lost.
    dir.Write("Quillmere.ini", "[download]\nEdictFileName=辞書 wörterbuch.txt\n");
    auto form = Create();
    EXPECT_EQ(form->Dictionary().Count(), 5u);
    form.reset();
    const std::string written = dir.Read("Quillmere.ini");
    EXPECT_NE(written.find("EdictFileName=辞書 wörterbuch.txt\n"), std::string::npos) << written;
    EXPECT_NE(written.find("[Setting]\nLimitCount=200\n"), std::string::npos) << written;
}

TEST_F(MainFormTest, AShiftJisSettingsFileStaysShiftJis)
{
    WriteDictionary("辞書.txt");
    // The name stands in the file as Shift_JIS bytes, while the dictionary was created under a
    // UTF-8 name. The load succeeds only if the name is converted on reading, and the last check
    // wants the old bytes back.
    dir.Write("Quillmere.ini", Sjis("[download]\nEdictFileName=辞書.txt\n"));
    auto form = Create();
    EXPECT_EQ(form->Dictionary().Count(), 5u);
    form.reset();
    EXPECT_NE(dir.Read("Quillmere.ini").find(Sjis("EdictFileName=辞書.txt\n")), std::string::npos);
}

TEST_F(MainFormTest, ReadOnlySettingsFileShowsTheErrorAndStaysAsItWas)
{
    const std::string ini = dir.Write("Quillmere.ini", "[Setting]\nLimitCount=5\n");
    // The form can still read its settings; only writing them back at the end fails.
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
    auto form = Create();
    // Drops the question about the missing dictionary, so that what is left can only come from the
    // destruction of the window.
    boxes.shown.clear();
    form.reset();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(), ini + " に書き込めません\nPermission denied") << "and why";
    EXPECT_EQ(boxes.shown[0].title, ApplicationTitle());
    EXPECT_EQ(dir.Read("Quillmere.ini"), "[Setting]\nLimitCount=5\n");
}

TEST_F(MainFormTest, ALifeOfTheWindowSyncsTheSettingsFileOnce)
{
    WriteDictionary();
    const std::string ini = dir.Write("Quillmere.ini", "[Setting]\nLimitCount=5\n");
    // Made after the test's own files are written, so it counts only what the window does.
    const SystemCallCounter counter;
    Create().reset();
    ASSERT_EQ(counter.SyncedFiles().size(), 1u);
    // The name begins with that of the settings file and a dot: the text goes into a new file
    // first, so a crash midway can't leave half a settings file.
    EXPECT_TRUE(counter.SyncedFiles()[0].starts_with(ini + ".")) << "the new file beside it: " << counter.SyncedFiles()[0];
    EXPECT_EQ(counter.Writes(), 1u);
}

TEST_F(MainFormTest, EnterInTheKeywordBoxSearchesAndKeepsTheHistory)
{
    WriteDictionary();
    auto form = CreateShown();
    const std::string separator(100, '=');
    struct Step {
        const char* name;
        QString typed;
        QStringList history;
        QString boxAfter;
        bool scanned;
    };
    // The steps build on each other: each starts from the history the one before left, so their
    // order matters. IGNORE CASE is on by default, which is why Cat matches cat and EDICT matches
    // edict, and the entry already in the list keeps its spelling.
    const Step steps[] = {
        {"the design text edict is searched first", "edict", {"edict"}, "edict", true},
        {"the top entry again: no scan", "edict", {"edict"}, "edict", false},
        {"a new keyword goes on top", "cat", {"cat", "edict"}, "cat", true},
        {"Cat while cat is on top: history unchanged, box shows cat, scan runs", "Cat", {"cat", "edict"}, "cat", true},
        {"EDICT finds edict further down and moves it up", "EDICT", {"edict", "cat"}, "edict", true},
        {"an empty keyword goes on top", "", {"", "edict", "cat"}, "", true},
    };
    for (const Step& step : steps) {
        // Emptied first, so that lines found afterwards prove a search ran. When the top entry is
        // entered again unchanged, the list stays empty.
        Child<TMemo>(*form, "Memo1")->Clear();
        EnterInKeywordBox(*form, step.typed);
        EXPECT_EQ(History(*form), step.history) << step.name;
        EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->currentText(), step.boxAfter) << step.name;
        // An empty keyword is taken as scanned without looking at the list, since no lines are
        // expected from it.
        EXPECT_EQ(Child<TMemo>(*form, "Memo1")->Count() > 0 || step.typed.isEmpty(), step.scanned) << step.name;
        EXPECT_EQ(Child<QStatusBar>(*form, "StatusBar")->currentMessage(), "") << step.name;
    }
    // Ignoring case, cat also occurs in CATV, so records 1 and 3 match. A result is the hits, a
    // line of 100 equals signs and the count.
    EnterInKeywordBox(*form, "cat");
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{
            "[000001] 猫 [ねこ] /(n) cat/", "[000003] CATV /(n) cable television/", separator, "2Records HIT!"}));
}

// Every character the dictionary holds can be typed, found and read: those beyond
// Shift_JIS (JIS X 0212) too, and Enter on a result line hops to them.
TEST_F(MainFormTest, KeywordsAndRecordsBeyondShiftJisReadRight)
{
    // This dictionary has no header line, so 猫 is record 0 here and the others follow as 1, 2 and
    // 3.
    dir.Write("edict",
        Euc("猫 [ねこ] /(n) cat/\n東海道 [とうかいどう] /(n) Tōkaidō/\nカフェ /(n) café/café au lait/\n"
            "丂 [こう] /(n) a kanji of JIS X 0212/\n"));
    auto form = CreateShown();
    const std::string separator(100, '=');
    EnterInKeywordBox(*form, QStringLiteral("Tōkaidō"));
    EXPECT_EQ(
        MemoLines(*form), (std::vector<std::string>{"[000001] 東海道 [とうかいどう] /(n) Tōkaidō/", separator, "1Records HIT!"}));
    EnterInKeywordBox(*form, QStringLiteral("丂"));
    EXPECT_EQ(MemoLines(*form),
        (std::vector<std::string>{"[000003] 丂 [こう] /(n) a kanji of JIS X 0212/", separator, "1Records HIT!"}));
    EnterInKeywordBox(*form, QStringLiteral("café"));
    // One hit, the separator and the count. Checked with ASSERT because the next line reads the
    // first entry.
    ASSERT_EQ(MemoLines(*form).size(), 3u);
    EXPECT_EQ(MemoLines(*form)[0], "[000002] カフェ /(n) café/café au lait/");

    auto* memo = Child<TMemo>(*form, "Memo1");
    memo->setFocus();
    QTextCursor caret(memo->document()->findBlockByNumber(0));
    // Puts the caret just before the first é. The word runs from space to space, so the slash
    // between the two halves doesn't end it.
    caret.setPosition(caret.position() + static_cast<int>(QStringLiteral("[000002] カフェ /(n) caf").size()));
    memo->setTextCursor(caret);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->itemText(0), "café/café") << "the word at the caret, é and all";

    // The emoji has no place in the dictionary's encoding. Were it simply dropped, the search
    // would be for 猫 alone and find record 0.
    EnterInKeywordBox(*form, QStringLiteral("猫😀"));
    EXPECT_EQ(MemoLines(*form), (std::vector<std::string>{separator, "0Records HIT!"})) << "no record holds it";
}

TEST_F(MainFormTest, IgnoreCaseTogglesTheSettingAndSearchesNothing)
{
    WriteDictionary();
    auto form = CreateShown();
    EnterInKeywordBox(*form, "CAT");
    // Two hits, cat and CATV, plus the separator and the count.
    EXPECT_EQ(Child<TMemo>(*form, "Memo1")->Count(), 4);
    Child<QAction>(*form, "MenuIgnoreCase")->trigger();
    EXPECT_FALSE(form->CurrentSettings().IgnoreCase);
    EXPECT_FALSE(Child<QAction>(*form, "MenuIgnoreCase")->isChecked());
    EXPECT_EQ(Child<TMemo>(*form, "Memo1")->Count(), 4) << "nothing is searched again";
    EnterInKeywordBox(*form, "CATV");
    // One hit and the two closing lines. Below, a list of 2 lines is those closing lines alone,
    // with no hit.
    EXPECT_EQ(Child<TMemo>(*form, "Memo1")->Count(), 3) << "CATV exactly";
    EnterInKeywordBox(*form, "Catv");
    EXPECT_EQ(Child<TMemo>(*form, "Memo1")->Count(), 2) << "no record holds Catv in this case";
    Child<QAction>(*form, "MenuIgnoreCase")->trigger();
    EXPECT_TRUE(form->CurrentSettings().IgnoreCase);
    EXPECT_TRUE(Child<QAction>(*form, "MenuIgnoreCase")->isChecked());
}

// Puts the caret at a character of a result line, counted in characters shown.
void PutCaret(TMemo& memo, int line, int column, int selectionLength = 0)
{
    // Each result line is one text block of the document. Positions count from the start of the
    // whole text, so the column is added to where the block begins.
    QTextCursor cursor(memo.document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    // KeepAnchor leaves the start where it is and moves only the caret, so the caret ends up
    // behind the selected text.
    if (selectionLength) cursor.setPosition(cursor.position() + selectionLength, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
}

TEST_F(MainFormTest, EnterInTheResultListSearchesTheSelectionOrTheWordAtTheCaret)
{
    WriteDictionary();
    auto form = CreateShown();
    EnterInKeywordBox(*form, "ねこ"); // [000001] 猫 [ねこ] /(n) cat/  and  [000002] 子猫 [こねこ] /(n) kitten/
    Child<TMemo>(*form, "Memo1")->setFocus();
    const struct {
        const char* name;
        int line, column, selection;
        QString keyword;
    } cases[] = {
        {"caret inside cat/", 0, 23, 0, "cat/"},
        {"caret just after the space before cat/", 0, 21, 0, "/(n) cat/"},
        {"caret at the start of the line", 0, 0, 0, "[000001]"},
        {"caret inside the kanji", 1, 10, 0, "子猫"},
        {"selection trimmed of its spaces", 1, 8, 4, "子猫"},
    };
    for (const auto& c : cases) {
        // Enter on a result line starts a search of its own and replaces the list, so each case
        // has to bring back the same two lines first.
        EnterInKeywordBox(*form, "ねこ");
        Child<TMemo>(*form, "Memo1")->setFocus();
        PutCaret(*Child<TMemo>(*form, "Memo1"), c.line, c.column, c.selection);
        QTest::keyClick(Child<TMemo>(*form, "Memo1"), Qt::Key_Return);
        EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->itemText(0), c.keyword) << c.name;
    }
}

TEST_F(MainFormTest, TheResultListIsUsedFromTheKeyboardAlone)
{
    WriteDictionary();
    auto form = CreateShown();
    EnterInKeywordBox(*form, "ねこ");
    auto* memo = Child<TMemo>(*form, "Memo1");
    QTest::keyClick(Child<QComboBox>(*form, "ComboKeyWord"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Down);
    // From column 0 ten steps pass the number with its brackets (8), a space and 子. Were bytes
    // counted instead of characters, the column would come out larger.
    for (int i = 0; i < 10; ++i) QTest::keyClick(memo, Qt::Key_Right);
    EXPECT_EQ(CaretLine(*memo), 1);
    EXPECT_EQ(CaretColumn(*memo), 10u) << "after 子, counted in characters";
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(memo->SelText(), "猫");
    // With text selected the selection wins: the word at the caret would have been 子猫.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->itemText(0), "猫");
}

TEST_F(MainFormTest, EnterOnTheEmptyLastLineOfTheResultsClearsThem)
{
    WriteDictionary();
    auto form = CreateShown();
    EnterInKeywordBox(*form, "cat");
    Child<TMemo>(*form, "Memo1")->setFocus();
    // The text ends in a line break, so there is one more block, an empty one, after the lines
    // Count tells of. Lines count from 0, so Count is its number.
    PutCaret(*Child<TMemo>(*form, "Memo1"), Child<TMemo>(*form, "Memo1")->Count(), 0);
    QTest::keyClick(Child<TMemo>(*form, "Memo1"), Qt::Key_Return);
    // There is no word on that line, so the keyword is empty, and searching for it leaves the list
    // empty.
    EXPECT_EQ(Child<QComboBox>(*form, "ComboKeyWord")->itemText(0), "");
    EXPECT_EQ(Child<TMemo>(*form, "Memo1")->Count(), 0);
}

TEST_F(MainFormTest, EscClosesTheWindowAndTheSettingsAreSaved)
{
    auto form = CreateShown();
    // Shift held down makes no difference: the key still closes the window, whereas in the
    // progress dialog it does nothing either way.
    QTest::keyClick(Child<QComboBox>(*form, "ComboKeyWord"), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(form->isVisible());
    form.reset();
    EXPECT_NE(dir.Read("Quillmere.ini").find("[Setting]"), std::string::npos);
}

TEST_F(MainFormTest, LoadFromTheMenuReplacesTheRecords)
{
    WriteDictionary();
    auto form = Create();
    ASSERT_EQ(form->Dictionary().Count(), 5u);
    // One record in place of five: a load that added to the old records would give 6.
    dir.Write("edict", Euc("犬 [いぬ] /(n) dog/\n"));
    Child<QAction>(*form, "MenuLoad")->trigger();
    ASSERT_EQ(form->Dictionary().Count(), 1u);
}

// A program in a folder of root's, run by someone else.
class InstalledMainForm : public ::testing::Test {
protected:
    InstalledMainForm() { std::filesystem::create_directories(dir.Path() / "bin"); }
    ~InstalledMainForm() override { SetApplicationMainForm(nullptr); }

    // The order of the members matters: those below build their paths from dir, and on the way out
    // the environment is restored before the folder is removed.
    TempDir dir;
    const std::string home = (dir.Path() / "home").string();
    ScopedEnvironment homeVariable{"HOME", home};
    // Unset, so the folders have to come from HOME: .config for the settings and .local/share for
    // the dictionary.
    ScopedEnvironment config{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnvironment data{"XDG_DATA_HOME", std::nullopt};
    ScopedProgram program{(dir.Path() / "bin" / "Quillmere").string()};
    // The user has id 4242, and the program's folder is made to look as if it belonged to id 0,
    // root.
    SimulatedUser user{4242, {{(dir.Path() / "bin").string(), 0}}};
    MessageBoxRecorder boxes;
};

TEST_F(InstalledMainForm, KeepsItsSettingsAndDictionaryInTheUsersFolders)
{
    UseFileHome();
    dir.Write("home/.local/share/quillmere/edict", Euc("猫 [ねこ] /(n) cat/\n"));
    {
        // In a block of its own, so that the form is gone and its settings are written before the
        // files are looked at.
        TMainForm form;
        EXPECT_EQ(form.Dictionary().Count(), 1u);
    }
    EXPECT_TRUE(boxes.shown.empty()) << "no write error for a folder the user cannot write to";
    EXPECT_NE(dir.Read("home/.config/quillmere/Quillmere.ini").find("[download]"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "bin")) << "nothing beside the program";
}

TEST_F(InstalledMainForm, ASettingThatCannotBeSavedIsSaidOnceWhenTheWindowCloses)
{
    namespace fs = std::filesystem;
    const fs::path readOnly = dir.Path() / "read-only";
    fs::create_directories(readOnly);
    // Read and execute let the folder be listed and entered, but nothing can be created in it, so
    // the quillmere folder can't be made.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    dir.Write("plain-file", "not a folder\n");
    // A link to itself: following it never arrives, and the system gives up with an error of its
    // own.
    fs::create_symlink(dir.Path() / "loop", dir.Path() / "loop");
    // The field where is the path the message must begin with, and reason is the system's text for
    // the error. Both differ from case to case, so a message with a fixed wording would not pass.
    const struct {
        const char* name;
        std::optional<std::string> configHome;
        std::optional<std::string> home;
        std::string where;
        const char* reason;
    } cases[] = {
        {"a read-only XDG_CONFIG_HOME", readOnly.string(), home, readOnly.string() + "/quillmere/Quillmere.ini",
            "Permission denied"},
        {"a plain file in its place", (dir.Path() / "plain-file").string(), home,
            (dir.Path() / "plain-file/quillmere/Quillmere.ini").string(), "Not a directory"},
        {"a symlink loop", (dir.Path() / "loop").string(), home, (dir.Path() / "loop/quillmere/Quillmere.ini").string(),
            "Too many levels of symbolic links"},
        {"no HOME, and a user the user database does not know", std::nullopt, std::nullopt, "/.config/quillmere/Quillmere.ini",
            "HOME is not set"},
    };
    for (const auto& c : cases) {
        // Both variables last for one round and are put back at its end. A value of nullopt takes
        // the variable away instead of setting it.
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
        const ScopedEnvironment homeFolder("HOME", c.home);
        // Called after the variables are set, and again in each round, as each case has folders of
        // its own.
        UseFileHome();
        boxes.shown.clear();
        auto form = OpenMainForm();
        boxes.shown.clear(); // the question for a dictionary, which this user has not
        // Closing is what saves the settings, so the failure has to show here, while the form
        // still exists.
        form->close();
        ASSERT_EQ(boxes.shown.size(), 1u) << c.name << ": said when the window closes";
        const std::string text = boxes.shown[0].text.toStdString();
        EXPECT_TRUE(text.starts_with(c.where + " に書き込めません\n")) << c.name << ": " << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
        // Destroying the form also saves when that is still to be done. After a close that failed
        // it must not try and complain a second time.
        form.reset();
        EXPECT_EQ(boxes.shown.size(), 1u) << c.name << ": and once";
    }
    // Gives the permissions back before the folder is checked and cleared away. That it is empty
    // shows the failed attempts left nothing behind.
    fs::permissions(readOnly, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(readOnly));
}

} // namespace
