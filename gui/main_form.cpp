// The main window: its controls and menus, its settings, and the way from the keyword
// box to the result list. Its dictionaries, word list and reading aids have files of
// their own (main_form_dictionaries, main_form_words, main_form_reading).
#include "gui/main_form.h"

#include "core/app/app_files.h"
#include "core/app/extra_dictionaries.h"
#include "core/app/keyword_history.h"
#include "core/app/settings.h"
#include "core/app/word_list.h"
#include "core/app/word_of_record.h"
#include "core/dictionary/dictionary_edition.h"
#include "core/encoding/euc_codec.h"
#include "core/language/entry_accent.h"
#include "core/language/japanese_analyser.h"
#include "core/language/shared_analyser.h"
#include "core/loading/dictionary_unpack.h"
#include "core/loading/saved_download.h"
#include "core/os/system_calls.h"
#include "core/search/record_fields.h"
#include "core/search/run_search.h"
#include "gui/clipboard_watch.h"
#include "gui/dictionary_texts.h"
#include "gui/elided_label.h"
#include "gui/file_names.h"
#include "gui/info_form.h"
#include "gui/kanji_finder_form.h"
#include "gui/kanji_panel.h"
#include "gui/kanji_sources.h"
#include "gui/key_down_filter.h"
#include "gui/keyword_box.h"
#include "gui/load_file_form.h"
#include "gui/mem_debug_form.h"
#include "gui/memo.h"
#include "gui/message_boxes.h"
#include "gui/read_text_form.h"
#include "gui/result_list_menu.h"
#include "gui/search_menu.h"
#include "gui/shell_open.h"
#include "gui/status_texts.h"
#include "gui/word_at_caret.h"
#include "gui/word_list_export.h"
#include "gui/word_list_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

const char* const SorryKeyword = "I'm sorry... bug";

// SPLIT SENTENCE cuts this much of a text at most: each place of a sentence is looked
// up at every length a word may have, about 90 KB a second, and a text of a hundred
// kilobytes pasted into the box would hold the window for a second. Four thousand
// characters are a long article's worth, cut in about a tenth of a second.
constexpr qsizetype LongestSplitText = 4000;

QString SplitPart(const QString& text)
{
    if (text.size() <= LongestSplitText) return text;
    // A character beyond U+FFFF stays whole.
    return text.left(text[LongestSplitText].isLowSurrogate() ? LongestSplitText - 1 : LongestSplitText);
}

// Long enough for the window's first paint, short beside typing a keyword.
constexpr int IndexingDelayMilliseconds = 300;

QString SplitCutNote() { return QStringLiteral(" · the first 4,000 characters split"); }

bool IsEnter(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

// Text without its leading and trailing characters U+0000-U+0020 (spaces and controls).
QString TrimmedControls(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 0x20) ++first;
    while (last > first && text[last - 1].unicode() <= 0x20) --last;
    return text.mid(first, last - first);
}

} // namespace

TMainForm::TMainForm(QWidget* parent, std::unique_ptr<EarlyRead> earlyRead)
    : T_BaseForm(QStringLiteral("MainForm"), parent), FEarlyRead(std::move(earlyRead))
{
    setObjectName(QStringLiteral("MainForm"));
    FMain = std::make_unique<SearchedDictionary>(DictionarySource{}, LoaderUnderDialog());
    FAnalyser = std::make_unique<SharedAnalyser>(KnownAnalyserDictionaries(), CachePath);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    move(310, 194);
    resize(287, 336);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(MainMenu);
    BuildMenus();

    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    auto* band = new QHBoxLayout(CoolBar1);
    band->setContentsMargins(2, 2, 2, 2);
    ComboKeyWord = new KeywordBox(CoolBar1);
    ComboKeyWord->setObjectName(QStringLiteral("ComboKeyWord"));
    ComboKeyWord->setMinimumWidth(60);
    ComboKeyWord->setEditText(QStringLiteral("edict"));
    band->addWidget(ComboKeyWord);
    layout->addWidget(CoolBar1);

    // The kanji panel stands beside the results when it is asked for; until then the
    // results fill the splitter alone, as they filled the window.
    FResultsSplitter = new QSplitter(Qt::Horizontal, this);
    FResultsSplitter->setObjectName(QStringLiteral("ResultsSplitter"));
    FResultsSplitter->setChildrenCollapsible(false);
    Memo1 = new TMemo(FResultsSplitter);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    FKanjiSources = new KanjiSources(this);
    FKanjiPanel = new KanjiPanel(*FKanjiSources, FResultsSplitter);
    FKanjiPanel->hide();
    FResultsSplitter->setStretchFactor(0, 1);
    FResultsSplitter->setStretchFactor(1, 0);
    layout->addWidget(FResultsSplitter, 1);
    new ResultListMenu(Memo1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFont(font());
    StatusCount = new ElidedLabel(StatusBar);
    StatusCount->setObjectName(QStringLiteral("StatusCount"));
    StatusCount->setTextFormat(Qt::PlainText);
    StatusCount->setContentsMargins(0, 0, 3, 0); // clear of the window's edge
    StatusBar->addPermanentWidget(StatusCount);
    layout->addWidget(StatusBar);

    FClipboardWatch = new ClipboardWatch(this);
    connect(
        FClipboardWatch, &ClipboardWatch::Found, this, [this](const QString& text) { Guarded([&] { ClipboardFound(text); }); });
    connect(Memo1, &TMemo::TextSizeStepped, this, &TMainForm::StepTextSize);
    connect(Memo1, &TMemo::cursorPositionChanged, this, &TMainForm::ShowKanjiAtCaret);
    connect(Memo1, &TMemo::selectionChanged, this, &TMainForm::ShowKanjiAtCaret);
    connect(FKanjiPanel, &KanjiPanel::PartClicked, this, &TMainForm::ShowKanjiFinder);
    connect(FKanjiPanel, &KanjiPanel::ReadingClicked, this, [this](const QString& reading) {
        Guarded([&] {
            ComboKeyWord->setEditText(reading);
            EnterKeyword(ComboKeyWord->currentText());
        });
    });

    new KeyDownFilter(ComboKeyWord, [this](int Key, Qt::KeyboardModifiers Shift) {
        ComboKeyWordKeyDown(Key, Shift);
        return IsEnter(Key); // the box has no use of its own for Enter
    });
    new KeyDownFilter(Memo1, [this](int Key, Qt::KeyboardModifiers Shift) {
        Memo1KeyDown(Key, Shift);
        return false;
    });

    Guarded([this] { FormCreate(); });
}

TMainForm::~TMainForm()
{
    Guarded([this] { FormDestroy(); });
}

void TMainForm::BuildMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, void (TMainForm::*click)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, click] { Guarded([this, click] { (this->*click)(); }); });
        return action;
    };
    // Alt and a menu's first letter opens it.
    MenuFile = MainMenu->addMenu(QStringLiteral("&FILE"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuWordList = item(MenuFile, "MenuWordList", QStringLiteral("WORD LIST"), &TMainForm::MenuWordListClick);
    MenuWordList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    MenuExportWordList
        = item(MenuFile, "MenuExportWordList", QStringLiteral("EXPORT WORD LIST"), &TMainForm::MenuExportWordListClick);
    MenuFile->addSeparator();
    MenuExit = item(MenuFile, "MenuExit", QStringLiteral("EXIT"), &TMainForm::MenuExitClick);
    MenuMisc = MainMenu->addMenu(QStringLiteral("&MISC"));
    MenuMisc->setObjectName(QStringLiteral("MenuMisc"));
    MenuIgnoreCase = item(MenuMisc, "MenuIgnoreCase", QStringLiteral("IGNORE CASE"), &TMainForm::MenuIgnoreCaseClick);
    MenuIgnoreCase->setCheckable(true);
    MenuIgnoreCase->setChecked(true);
    MenuMisc->addSeparator()->setObjectName(QStringLiteral("N2"));
    MenuLoad = item(MenuMisc, "MenuLoad", QStringLiteral("LOAD"), &TMainForm::MenuLoadClick);
    MenuDownLoad = item(MenuMisc, "MenuDownLoad", QStringLiteral("DOWNLOAD"), &TMainForm::MenuDownLoadClick);
    MenuMisc->addSeparator()->setObjectName(QStringLiteral("N1"));
    MenuAbout = item(MenuMisc, "MenuAbout", QStringLiteral("ABOUT"), &TMainForm::MenuAboutClick);
    MenuDebug = item(MenuMisc, "MenuDebug", QStringLiteral("DEBUG"), &TMainForm::MenuDebugClick);
    FSearchMenu = new SearchMenu(MainMenu);
    connect(FSearchMenu, &SearchMenu::SmartSearchChanged, this, [this](bool smart) {
        FSettings.SmartSearch = smart;
        Guarded([this] { SearchAgain(); });
        StartIndexing();
    });
    connect(FSearchMenu, &SearchMenu::ModeChanged, this, [this](SearchMode mode) {
        FSettings.SearchModeName = ModeName(mode);
        Guarded([this] { SearchAgain(); });
    });
    connect(FSearchMenu, &SearchMenu::SplitSentenceChanged, this, [this](bool split) {
        FSettings.SplitSentence = split;
        Guarded([this] { SearchAgain(); });
    });
    connect(FSearchMenu, &SearchMenu::DictionaryChanged, this,
        [this](const QString& name, bool ticked) { Guarded([&] { TickDictionary(name, ticked); }); });
    connect(FSearchMenu, &SearchMenu::WatchChanged, this, [this](bool watch) {
        FSettings.WatchClipboard = watch;
        FClipboardWatch->SetActive(watch);
    });
    connect(FSearchMenu, &SearchMenu::TextSizeStepped, this, &TMainForm::StepTextSize);
    connect(FSearchMenu, &SearchMenu::WrapLinesChanged, this, &TMainForm::WrapLines);
    connect(FSearchMenu, &SearchMenu::PitchAccentChanged, this, [this](bool shown) {
        FSettings.PitchAccent = shown;
        Guarded([this] {
            ShowPitchAccents();
            SearchAgain();
        });
    });
    connect(FSearchMenu, &SearchMenu::KanjiPanelChanged, this, &TMainForm::ShowKanjiPanel);
    connect(FSearchMenu, &SearchMenu::FindKanjiRequested, this, [this] { ShowKanjiFinder(QString()); });
    connect(FSearchMenu, &SearchMenu::AddToWordListRequested, this, [this] { Guarded([this] { MenuAddToWordListClick(); }); });
    connect(FSearchMenu, &SearchMenu::ReadTextRequested, this, [this] { Guarded([this] { MenuReadTextClick(); }); });
    connect(FSearchMenu, &SearchMenu::BackRequested, this, [this] { Guarded([this] { GoThroughTrail(FTrail.Back()); }); });
    connect(FSearchMenu, &SearchMenu::ForwardRequested, this, [this] { Guarded([this] { GoThroughTrail(FTrail.Forward()); }); });
    connect(FSearchMenu, &SearchMenu::KeepHistoryChanged, this, [this](bool keep) { FSettings.KeepHistory = keep; });
}

// The containers exist from construction to destruction; LOAD comes last, so that it
// already uses the stored dictionary name, and before the window is first shown.
void TMainForm::FormCreate()
{
    T_BaseForm::FormCreate();
    LoadSettings();
    MenuLoadClick();
    LoadExtraDictionaries();
}

void TMainForm::FormDestroy()
{
    Guarded([this] { KeepOrForgetHistory(); }); // whatever becomes of it, the settings are saved
    SaveSettings();
    T_BaseForm::FormDestroy();
}

// Closing the main window ends the program, whatever other window is open. The
// settings are saved now, while the message loop runs: once it has ended, a message
// box closes before anyone sees it, and a setting that cannot be saved must be said.
void TMainForm::closeEvent(QCloseEvent* event)
{
    T_BaseForm::closeEvent(event);
    if (!event->isAccepted()) return;
    Guarded([this] { SaveSettings(); });
    QCoreApplication::quit();
}

// SMART SEARCH's indexes are built on their threads a moment after the window is
// first shown: after its first paint, which they must not slow, and before a keyword
// is typed and entered, which then finds them ready. A timer of the window's own
// ends with it.
void TMainForm::showEvent(QShowEvent* event)
{
    T_BaseForm::showEvent(event);
    if (FIndexingPlanned) return;
    FIndexingPlanned = true;
    QTimer::singleShot(IndexingDelayMilliseconds, this, [this] { StartIndexing(); });
}

// The index of every dictionary SMART SEARCH reads, at hand or being built; none
// while it is off.
void TMainForm::StartIndexing()
{
    if (!FSettings.SmartSearch) return;
    Guarded([this] {
        FMain->IndexAtHand();
        for (const auto& extra : FExtras) extra->IndexAtHand();
    });
}

void TMainForm::LoadSettings()
{
    // The size is the window's own, without the frame a window manager adds: that
    // frame is known only once the window is shown, and storing it would grow the
    // window at every start.
    FSettingsFile = ReadAppSettings({x(), y(), height(), width()});
    FSettings = FSettingsFile->Values();
    const WindowBounds& bounds = FSettings.bounds;
    move(bounds.left, bounds.top);
    // No larger than the screen: a window of any size from the file would be made.
    const QRect available = screen()->availableGeometry();
    resize(std::clamp(bounds.width, 1, available.width()), std::clamp(bounds.height, 1, available.height()));
    MenuIgnoreCase->setChecked(FSettings.IgnoreCase);
    FSearchMenu->ShowSettings(FSettings);
    FClipboardWatch->SetActive(FSettings.WatchClipboard);
    ShowTextSize();
    WrapLines(FSettings.WrapLines);
    ShowPitchAccents();
    ShowKanjiPanel(FSettings.KanjiPanel);
    if (FSettings.KeepHistory) ComboKeyWord->RestoreHistory(KeywordHistoryFile());
}

void TMainForm::SaveSettings()
{
    // Not when the window failed before it had read them, and once only: a window
    // closed is saved then, and its destruction does not save (or refuse) again.
    if (!FSettingsFile || FSettingsSaved) return;
    FSettingsSaved = true;
    FSettings.bounds = {x(), y(), height(), width()};
    FSettingsFile->Write(FSettings);
}

void TMainForm::MenuExitClick() { close(); }

void TMainForm::MenuIgnoreCaseClick()
{
    // The menu has already turned the check mark over when this runs.
    FSettings.IgnoreCase = MenuIgnoreCase->isChecked();
}

void TMainForm::MenuAboutClick() { ShowAboutBox(); }

// Shows the monitor, or brings it to the front when it is up: its timer and lines
// go on as they are.
void TMainForm::MenuDebugClick()
{
    TMemDebugForm* monitor = TheMemDebugForm();
    if (!monitor) return;
    monitor->show();
    monitor->raise();
    monitor->activateWindow();
}

void TMainForm::SetStatus(const QString& Text)
{
    StatusBar->showMessage(Text);
    StatusBar->repaint(); // the scan that follows holds the event loop
}

// The SEARCH menu's choices and the keyword box's text (in EUC-JP, once) as a request
// to the search call; the count field shows what the limit left out.
SearchRequest TMainForm::RequestOf(const QString& Keyword) const
{
    SearchRequest request;
    request.ignoreCase = FSettings.IgnoreCase;
    request.limit = FSettings.LimitCount;
    request.ranked = FSettings.SmartSearch;
    // A mode name the file does not know stands for the default, as the menu shows it.
    request.mode = ModeByName(FSettings.SearchModeName).value_or(SearchMode::Anywhere);
    request.split = FSettings.SplitSentence;
    request.analyser = FAnalyser.get();
    request.countTotal = true;
    request.scanWhileIndexing = true; // the window never waits for an index to be built
    const QString searched = FSettings.SplitSentence ? SplitPart(Keyword) : Keyword;
    request.keyword = RequestKeyword(
        std::u16string_view(reinterpret_cast<const char16_t*>(searched.utf16()), static_cast<std::size_t>(searched.size())),
        request);
    return request;
}

// The main dictionary and the ticked ones, searched as the request says; the result
// list prints the hits.
SearchOutcome TMainForm::SearchDictionary(const QString& Keyword, TMemo& Lines)
{
    const SearchRequest request = RequestOf(Keyword);
    Lines.Clear(request.keyword.value_or(std::string()));
    std::vector<SearchedDictionary*> searched{FMain.get()};
    for (const auto& extra : FExtras) searched.push_back(extra.get());
    FListedDictionaries.clear();
    for (const SearchedDictionary* dictionary : searched) FListedDictionaries.push_back(dictionary->Name());
    return RunSearch(request, searched, Lines);
}

// What Enter does with a keyword, wherever it comes from: it is shown in the status
// line and filed at the top of the history, and searched when that is due.
void TMainForm::EnterKeyword(const QString& Keyword)
{
    SetStatus("Now Scanning for [" + Keyword + "]");
    if (ComboKeyWord->PushKeyword(Keyword)) ComboKeyWord->TopEntryFound(SearchAndShow(Keyword));
    SetStatus(std::exchange(FSearchNote, QString()));
}

// Searches the dictionaries and shows what was found: the result list, the count, the
// trail of searches and the kanji panel. Returns whether anything was found.
bool TMainForm::SearchAndShow(const QString& Keyword)
{
    SearchOutcome outcome;
    FListedKeyword = TrimmedControls(Keyword);
    {
        const MemoUpdate update(*Memo1);
        outcome = SearchDictionary(Keyword, *Memo1);
    }
    if (outcome.cutByLongestMatch && !std::exchange(FSaidLongestMatch, true))
        FSearchNote = QStringLiteral("No MeCab analyser dictionary is installed (open-jtalk-mecab-naist-jdic or "
                                     "mecab-ipadic-utf8): sentences are cut by the dictionary's longest words, which "
                                     "reads particles as nouns.");
    StatusCount->setPalette(palette());
    StatusCount->setText(CountText(outcome.listed, outcome.total));
    if (FSettings.SplitSentence && SplitPart(FListedKeyword).size() < FListedKeyword.size())
        StatusCount->setText(StatusCount->text() + SplitCutNote());
    if (outcome.indexing) StatusCount->setText(StatusCount->text() + IndexingNote());
    FTrail.Visit(Keyword); // going back or forward searches the keyword it is at already
    ShowTrail();
    ShowKanjiAtCaret();
    CountKeptLookUps();
    MarkKeptWords();
    return outcome.total > 0;
}

// A new mode or SMART SEARCH shows the current keyword's records anew.
void TMainForm::SearchAgain()
{
    const QString Keyword = ComboKeyWord->currentText();
    if (TrimmedControls(Keyword).isEmpty()) return;
    SetStatus("Now Scanning for [" + Keyword + "]");
    ComboKeyWord->PushKeyword(Keyword);
    ComboKeyWord->TopEntryFound(SearchAndShow(Keyword));
    SetStatus(std::exchange(FSearchNote, QString()));
}

// Text from elsewhere is looked up as if typed and entered; not while a dialog (a
// load, say) holds the program, whose records may be changing.
void TMainForm::ClipboardFound(const QString& text)
{
    if (QApplication::activeModalWidget()) return;
    // Text copied while the reader is open is read there too.
    if (FReadTextForm && FReadTextForm->isVisible()) FReadTextForm->Read(text);
    ComboKeyWord->setEditText(text);
    EnterKeyword(ComboKeyWord->currentText());
    // Selected, so that pasting the same word (a habit) replaces it instead of doubling it.
    ComboKeyWord->lineEdit()->selectAll();
}

void TMainForm::LookUp(const QString& text)
{
    Guarded([&] { ClipboardFound(text); });
}

void TMainForm::StepTextSize(int step)
{
    FSettings.TextSize = NextTextSize(FSettings.TextSize > 0 ? FSettings.TextSize : Memo1->font().pointSize(), step);
    ShowTextSize();
}

void TMainForm::ShowTextSize()
{
    if (FSettings.TextSize <= 0) return;
    for (QWidget* widget : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(ComboKeyWord)}) {
        QFont sized = widget->font();
        sized.setPointSize(std::clamp(FSettings.TextSize, SmallestTextSize, LargestTextSize));
        widget->setFont(sized);
    }
}

// A search of this run again, its results shown anew; the keyword history stays as
// it is.
void TMainForm::GoThroughTrail(std::optional<QString> keyword)
{
    if (!keyword) return;
    ComboKeyWord->setEditText(*keyword);
    SetStatus("Now Scanning for [" + *keyword + "]");
    SearchAndShow(*keyword);
    SetStatus(std::exchange(FSearchNote, QString()));
}

void TMainForm::ShowTrail() { FSearchMenu->ShowTrail(FTrail.CanGoBack(), FTrail.CanGoForward()); }

void TMainForm::WrapLines(bool wrap)
{
    FSettings.WrapLines = wrap;
    Memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// Kept only when asked for; a history kept before is forgotten once it no longer is.
void TMainForm::KeepOrForgetHistory()
{
    const std::string file = KeywordHistoryFile();
    if (!FSettings.KeepHistory) {
        SystemCalls.unlink(file.c_str());
        return;
    }
    ComboKeyWord->SaveHistory(file);
}

void TMainForm::ComboKeyWordKeyDown(int Key, Qt::KeyboardModifiers)
{
    if (!IsEnter(Key)) return;
    Guarded([this] { EnterKeyword(ComboKeyWord->currentText()); });
}

void TMainForm::Memo1KeyDown(int Key, Qt::KeyboardModifiers)
{
    if (!IsEnter(Key)) return;
    Guarded([this] {
        QString Keyword = TrimmedControls(Memo1->SelText());
        if (Keyword.isEmpty()) {
            try {
                const std::u16string line = Memo1->LineText(CaretLine(*Memo1)).toStdU16String();
                const std::size_t column = CaretColumn(*Memo1);
                // Where WRAP LINES shows the caret at a line's start, the word is the one seen there.
                const std::u16string word
                    = CaretStartsWrappedLine(*Memo1) ? WordAtWrappedLineStart(line, column) : WordAtCaret(line, column);
                Keyword = QString::fromStdU16String(word);
            } catch (...) {
                Keyword = QString::fromLatin1(SorryKeyword);
            }
        }
        EnterKeyword(Keyword);
    });
}
