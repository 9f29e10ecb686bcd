// The main window.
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
#include "core/loading/dictionary_unpack.h"
#include "core/loading/saved_download.h"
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
#include "gui/listed_records.h"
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
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace {

const char* const SorryKeyword = "I'm sorry... bug";

// What READ TEXT and PITCH ACCENT need, and where it comes from.
QString NoAnalyserText()
{
    return QStringLiteral("READ TEXT and PITCH ACCENT need a dictionary of the MeCab analyser: install the Debian package "
                          "open-jtalk-mecab-naist-jdic (with pitch accents) or mecab-ipadic-utf8.");
}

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

TMainForm::TMainForm(QWidget* parent) : T_BaseForm(QStringLiteral("MainForm"), parent)
{
    setObjectName(QStringLiteral("MainForm"));
    FMain = std::make_unique<SearchedDictionary>(DictionarySource{}, LoaderUnderDialog());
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

// The word list's window, read again at every opening: the list may have changed in
// this window or another since. Enter on a word looks it up here.
void TMainForm::MenuWordListClick()
{
    if (!FWordListForm) {
        FWordListForm = new TWordListForm(WordListFile(), this);
        connect(FWordListForm, &TWordListForm::OpenRequested, this, [this](const QString& headword) {
            ComboKeyWord->setEditText(headword);
            Guarded([this] { EnterKeyword(ComboKeyWord->currentText()); });
            activateWindow();
            raise();
        });
    } else {
        FWordListForm->Reload();
    }
    FWordListForm->show();
    FWordListForm->raise();
    FWordListForm->activateWindow();
}

void TMainForm::MenuExportWordListClick()
{
    if (const std::optional<QString> done = ExportWordList(this, WordListFile())) SetStatus(*done);
}

// The record at the caret, from the bytes of the dictionary that listed it, with the
// keyword that listed it; the dictionary is named by its file. The list may be older
// than the records: a LOAD replaces them and leaves the list shown, and a dictionary
// unticked may leave a list without a keyword to search again. Such a line is known by
// its record's fingerprint, and the user is asked to search again rather than given
// another record's word.
void TMainForm::MenuAddToWordListClick()
{
    const std::optional<ListedRecord> listed = Memo1->RecordOfLine(CaretLine(*Memo1));
    if (!listed) {
        SetStatus(QStringLiteral("No record at the caret to add to the word list"));
        return;
    }
    const std::optional<std::string_view> record = ListedRecordBytes(*listed);
    if (!record) {
        SetStatus(QStringLiteral("The list is older than the dictionary: search again to add the word"));
        return;
    }
    const std::string dictionary = listed->dictionary < FListedDictionaries.size()
        ? FListedDictionaries[listed->dictionary]
        : std::filesystem::path(FSettings.EdictFileName).filename().string();
    WordEntry word = WordOfRecord(*record, dictionary, listed->record, FListedKeyword.toStdString(),
        QDate::currentDate().toString(Qt::ISODate).toStdString());
    // A sentence cut into words (SPLIT SENTENCE) or text from elsewhere (the watched
    // clipboard) is where the word was met; a keyword that is the word itself is not.
    const bool fromSentence = FSettings.SplitSentence || FSettings.WatchClipboard;
    if (fromSentence && word.keyword != word.headword && word.keyword != word.reading) word.sentence = word.keyword;
    const bool added = AddToWordList(WordListFile(), word);
    SetStatus((added ? QStringLiteral("Added to the word list: ") : QStringLiteral("In the word list already: "))
        + QString::fromStdString(word.headword));
    MarkKeptWords();
}

// The lines of the list whose record is in the word list, by dictionary and record
// number, are marked; a list that cannot be read marks none.
void TMainForm::MarkKeptWords()
{
    std::error_code error;
    if (!std::filesystem::exists(WordListFile(), error)) {
        Memo1->MarkKept({});
        return;
    }
    std::set<std::pair<std::string, std::size_t>> kept;
    try {
        for (const WordEntry& word : ReadWordList(WordListFile())) kept.emplace(word.dictionary, word.record);
    } catch (const std::runtime_error&) {
        kept.clear();
    }
    Memo1->MarkKept([&](const ListedRecord& listed) {
        return listed.dictionary < FListedDictionaries.size()
            && kept.contains({FListedDictionaries[listed.dictionary], listed.record});
    });
}

// The selection, else the keyword, read word by word in a window of its own, which
// stays open beside this one: Enter there searches the word here.
void TMainForm::MenuReadTextClick()
{
    if (!Analyser()) {
        ShowErrorBox(NoAnalyserText());
        return;
    }
    if (!FReadTextForm) {
        FReadTextForm = new TReadTextForm(
            *FAnalyser,
            [this] {
                std::vector<SearchedDictionary*> dictionaries{FMain.get()};
                return dictionaries;
            },
            this);
        connect(FReadTextForm, &TReadTextForm::AddToWordListRequested, this,
            [this](const QString& word, const QString& sentence) { Guarded([&] { AddWordMet(word, sentence); }); });
        connect(FReadTextForm, &TReadTextForm::SearchRequested, this, [this](const QString& word) {
            Guarded([&] {
                ComboKeyWord->setEditText(word);
                EnterKeyword(ComboKeyWord->currentText());
            });
        });
    }
    QString text = Memo1->SelText();
    if (text.trimmed().isEmpty()) text = ComboKeyWord->currentText();
    FReadTextForm->Read(text.trimmed());
    FReadTextForm->show();
    FReadTextForm->raise();
    FReadTextForm->activateWindow();
}

// READ TEXT's Ctrl+D: the best entry of the word's dictionary form in the main
// dictionary (the first that READ TEXT lists), kept with the sentence it was read in.
void TMainForm::AddWordMet(const QString& word, const QString& sentence)
{
    class FirstHit final : public HitSink {
    public:
        void Take(const Hit& hit) override
        {
            if (!record) record.emplace(hit.record, std::string(hit.text));
        }
        void End(std::int32_t) override {}
        std::optional<std::pair<std::size_t, std::string>> record;
    } first;
    SearchRequest request;
    request.keyword = RequestKeyword(Utf8ToEuc(word.toStdString()));
    request.ranked = true;
    request.limit = 1;
    SearchedDictionary* const main[] = {FMain.get()};
    RunSearch(request, main, first);
    if (!first.record) {
        SetStatus(QStringLiteral("No entry of %1 to add to the word list").arg(word));
        return;
    }
    WordEntry kept = WordOfRecord(first.record->second, FMain->Name(), first.record->first, word.toStdString(),
        QDate::currentDate().toString(Qt::ISODate).toStdString());
    kept.sentence = sentence.toStdString();
    const bool added = AddToWordList(WordListFile(), kept);
    SetStatus((added ? QStringLiteral("Added to the word list: ") : QStringLiteral("In the word list already: "))
        + QString::fromStdString(kept.headword));
}

// The bytes of the record a line lists, from the dictionary that listed it; nothing
// when that dictionary no longer holds them (a LOAD replaced its records, or it was
// unticked), which the record's fingerprint tells.
std::optional<std::string_view> TMainForm::ListedRecordBytes(const ListedRecord& listed)
{
    SearchedDictionary* searched = listed.dictionary == 0 ? FMain.get()
        : listed.dictionary <= FExtras.size()             ? FExtras[listed.dictionary - 1].get()
                                                          : nullptr;
    if (!searched) return std::nullopt;
    searched->LoadWhenStreamed();
    const RecordStore& store = searched->Records();
    if (listed.record >= store.Count() || RecordFingerprint(store[listed.record]) != listed.fingerprint) return std::nullopt;
    return store[listed.record];
}

// A kept word counts as looked up when a search for it lists it: the keyword is its
// headword or its reading, or a sentence cut into words (SPLIT SENTENCE) that holds it.
// The same keyword listed again (in another mode, say) counts once. A list that cannot
// be read or written is said in the status line: the search itself went well.
void TMainForm::CountKeptLookUps()
{
    const std::string keyword = FListedKeyword.toStdString();
    if (keyword == FCountedKeyword) return;
    FCountedKeyword = keyword;
    std::error_code error;
    if (keyword.empty() || !std::filesystem::exists(WordListFile(), error)) return;
    std::vector<WordEntry> looked;
    for (int line = 0; line < Memo1->Count(); ++line) {
        const std::optional<ListedRecord> listed = Memo1->RecordOfLine(line);
        const std::optional<std::string_view> record = listed ? ListedRecordBytes(*listed) : std::nullopt;
        if (!record || listed->dictionary >= FListedDictionaries.size()) continue;
        WordEntry word = WordOfRecord(*record, FListedDictionaries[listed->dictionary], listed->record, keyword, {});
        const bool sought = word.headword == keyword || (!word.reading.empty() && word.reading == keyword)
            || (FSettings.SplitSentence && !word.headword.empty() && keyword.find(word.headword) != std::string::npos);
        if (sought) looked.push_back(std::move(word));
    }
    if (looked.empty()) return;
    try {
        CountLookUps(WordListFile(), looked);
    } catch (const std::runtime_error& e) {
        SetStatus(QString::fromStdString(e.what()));
    }
}

// The analyser, opened at its first use; nothing when no dictionary of it is installed.
const JapaneseAnalyser* TMainForm::Analyser()
{
    if (!FAnalyser) FAnalyser = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), CachePath);
    return FAnalyser.get();
}

// With PITCH ACCENT, each line's reading shows the accent the analyser's dictionary
// gives its first headword read as its first reading; without the analyser, none.
void TMainForm::ShowPitchAccents()
{
    const JapaneseAnalyser* analyser = FSettings.PitchAccent ? Analyser() : nullptr;
    if (!analyser) {
        Memo1->ShowAccents({});
        if (FSettings.PitchAccent) SetStatus(NoAnalyserText());
        return;
    }
    Memo1->ShowAccents([analyser](const Hit& hit) -> std::optional<std::int32_t> {
        RecordFields fields;
        fields.Parse(hit.text);
        if (fields.headwords.empty()) return std::nullopt;
        const std::string reading = fields.readings.empty() ? std::string() : EucToUtf8(fields.readings[0]);
        const std::optional<PitchAccent> accent = EntryAccent(*analyser, EucToUtf8(fields.headwords[0]), reading);
        return accent ? std::optional(accent->nucleus) : std::nullopt;
    });
}

void TMainForm::MenuExitClick() { close(); }

void TMainForm::MenuIgnoreCaseClick()
{
    // The menu has already turned the check mark over when this runs.
    FSettings.IgnoreCase = MenuIgnoreCase->isChecked();
}

void TMainForm::MenuLoadClick()
{
    const std::string path = DictionaryFile(FSettings.EdictFileName);
    // Anything but a folder counts as there: a FIFO or a device is refused by the
    // load itself, which says so, rather than answered with the download question.
    std::error_code error;
    const bool there = std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
    // The records of another file stay until this one can be loaded; the main
    // dictionary is named by its file even before it is there.
    if (FMain->File() != path && (there || !FMain->Loaded())) {
        FMain.reset(); // a save of its index reads its records
        FMain = std::make_unique<SearchedDictionary>(
            DictionarySource{std::filesystem::path(FSettings.EdictFileName).filename().string(), path, [] { return CachePath; }},
            LoaderUnderDialog());
    }
    if (there) {
        SetStatus("Load [" + QString::fromStdString(FSettings.EdictFileName) + "]");
        FMain->Load();
        SetStatus(QString());
    } else if (AskYesNo(DownloadQuestion())) {
        MenuDownLoadClick();
    }
    ShowDictionaryInfo();
}

// The extra dictionaries the settings name, each under the progress dialog in turn.
void TMainForm::LoadExtraDictionaries()
{
    for (const std::string& name : DictionaryNames(FSettings.Dictionaries)) LoadExtraDictionary(name);
}

// Each load under the progress dialog, which says why a file cannot be read.
DictionaryLoader TMainForm::LoaderUnderDialog()
{
    return [](const std::string& file, RecordStore& records) { return LoadLocalFile(file, records); };
}

// A file that is missing or cannot be searched (a folder, a FIFO), or a name that
// leaves the dictionaries' folders, is said and left out; the other dictionaries
// search on without it. A file searched already (the main one, say) is searched once.
// A load cut short keeps the records it read, as the main dictionary's does, and no
// index is saved for them.
void TMainForm::LoadExtraDictionary(const std::string& name)
{
    std::string file;
    try {
        file = ExtraDictionaryFile(name);
    } catch (const std::runtime_error& refused) {
        ShowErrorBox(RefusedDictionaryText(QString::fromStdString(refused.what())));
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        ShowErrorBox(MissingDictionaryText(FromFileName(file)));
        return;
    }
    if (const std::optional<std::string> reason = UnsearchableReason(file)) {
        ShowErrorBox(UnsearchableDictionaryText(FromFileName(file), QString::fromStdString(*reason)));
        return;
    }
    if (IsSameFile(file, FMain->File())) return;
    for (const auto& extra : FExtras)
        if (IsSameFile(file, extra->File())) return;
    auto extra = std::make_unique<SearchedDictionary>(
        DictionarySource{std::filesystem::path(file).filename().string(), file, [] { return CachePath; }}, LoaderUnderDialog());
    SetStatus("Load [" + QString::fromStdString(name) + "]");
    extra->Load();
    SetStatus(QString());
    FExtras.push_back(std::move(extra));
}

// A ticked dictionary is loaded and an unticked one dropped, and the keyword is
// searched again; the setting lists them in the order they were ticked.
void TMainForm::TickDictionary(const QString& name, bool ticked)
{
    const std::string setting = name.toStdString();
    std::vector<std::string> names = DictionaryNames(FSettings.Dictionaries);
    std::erase(names, setting);
    if (ticked) names.push_back(setting);
    FSettings.Dictionaries = DictionariesValue(names);
    std::string file;
    try {
        file = ExtraDictionaryFile(setting);
    } catch (const std::runtime_error&) {
        // A refused name was never loaded.
    }
    std::erase_if(FExtras, [&](const std::unique_ptr<SearchedDictionary>& extra) { return extra->File() == file; });
    if (ticked) LoadExtraDictionary(setting);
    SearchAgain();
}

void TMainForm::MenuDownLoadClick()
{
    SetStatus("DownLoad from [" + QString::fromStdString(FSettings.EdictUrl) + "]");
    const bool Ok = LoadNetFile(FSettings.EdictUrl, FSettings.UserAgent, FDownload);
    SetStatus(QString());
    if (!Ok) return;
    SaveDownload(FSettings.EdictZip, InAppPath(FSettings.EdictZip), FDownload.Bytes());
    ShowInfo(UnpackNotice());
    if (UnpackDownload()) return;
    OpenFolder(FromFileName(DataPath));
}

// Offered after the notice: Yes unpacks the dictionary file beside the archive and loads
// it, so that the user needs no terminal; No leaves the unpacking to the user, who is
// shown the folder. An archive without a good dictionary file is kept, and said why.
bool TMainForm::UnpackDownload()
{
    if (!CanUnpack(FSettings.EdictZip)) return false;
    const std::string dictionary = InAppPath(FSettings.EdictFileName);
    const std::string entry = std::filesystem::path(FSettings.EdictFileName).filename().string();
    if (!AskYesNo(UnpackQuestion(FromFileName(entry), FromFileName(FSettings.EdictZip),
            FromFileName(std::filesystem::path(dictionary).parent_path().string()))))
        return false;
    try {
        UnpackDictionary(FSettings.EdictZip, FDownload.Bytes(), entry, dictionary);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
    MenuLoadClick();
    return true;
}

void TMainForm::MenuAboutClick() { ShowAboutBox(); }

// Shows the monitor, or brings it to the front when it is up: its timer and lines
// go on as they are.
void TMainForm::MenuDebugClick()
{
    if (!MemDebugForm) return;
    MemDebugForm->show();
    MemDebugForm->raise();
    MemDebugForm->activateWindow();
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
    request.keyword = RequestKeyword(Utf16ToEuc(
        std::u16string_view(reinterpret_cast<const char16_t*>(Keyword.utf16()), static_cast<std::size_t>(Keyword.size()))));
    request.ignoreCase = FSettings.IgnoreCase;
    request.limit = FSettings.LimitCount;
    request.ranked = FSettings.SmartSearch;
    // A mode name the file does not know stands for the default, as the menu shows it.
    request.mode = ModeByName(FSettings.SearchModeName).value_or(SearchMode::Anywhere);
    request.split = FSettings.SplitSentence;
    request.countTotal = true;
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
    SetStatus(QString());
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
    StatusCount->setPalette(palette());
    StatusCount->setText(CountText(outcome.listed, outcome.total));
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
    SetStatus(QString());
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

// The records and the edition the dictionary's header names (the file's date when it
// names none), or a warning that there are none.
void TMainForm::ShowDictionaryInfo()
{
    QPalette shown = palette();
    const RecordStore& records = Dictionary();
    if (records.Count() == 0) shown.setColor(QPalette::WindowText, WarningColour(palette()));
    StatusCount->setPalette(shown);
    const std::optional<std::string> edition = records.Count() > 0 ? DictionaryEdition(records[0]) : std::nullopt;
    const QString date = edition
        ? QString::fromStdString(*edition)
        : QFileInfo(FromFileName(DictionaryFile(FSettings.EdictFileName))).lastModified().toString(QStringLiteral("yyyy-MM-dd"));
    StatusCount->setText(DictionaryText(records.Count(), date));
}

// The panel takes room of its own: a window on screen grows by it where the screen has
// that room beside it, and gives it back; where it has not, the window keeps its place
// and size, and the panel takes its room from the results.
void TMainForm::ShowKanjiPanel(bool shown)
{
    FSettings.KanjiPanel = shown;
    if (shown == !FKanjiPanel->isHidden()) return;
    const int panelWidth = shown ? std::max(FKanjiPanel->sizeHint().width(), 200) : FKanjiPanel->width();
    int memoWidth = Memo1->width();
    FKanjiPanel->setVisible(shown);
    if (isVisible() && !shown && FGrewForPanel) resize(std::max(width() - panelWidth, 1), height());
    FGrewForPanel = shown && isVisible() && frameGeometry().right() + panelWidth <= screen()->availableGeometry().right();
    if (FGrewForPanel)
        resize(width() + panelWidth, height());
    else if (shown)
        memoWidth = std::max(memoWidth - panelWidth, memoWidth / 3);
    if (shown) FResultsSplitter->setSizes({memoWidth, panelWidth});
    ShowKanjiAtCaret();
}

// SEARCH > FIND KANJI, or a part clicked in the kanji panel: the finder, made the first
// time, shown and brought up.
void TMainForm::ShowKanjiFinder(const QString& part)
{
    if (!FKanjiFinder) {
        FKanjiFinder = new KanjiFinderForm(*FKanjiSources, this);
        connect(FKanjiFinder, &KanjiFinderForm::KanjiChosen, this, &TMainForm::KanjiChosen);
    }
    FKanjiFinder->show();
    FKanjiFinder->raise();
    FKanjiFinder->activateWindow();
    if (!part.isEmpty()) FKanjiFinder->PickPart(part);
}

// A kanji chosen in the finder goes into the keyword box at its caret, so that a word
// is built a kanji at a time, and into the kanji panel.
void TMainForm::KanjiChosen(const QString& kanji)
{
    ComboKeyWord->lineEdit()->insert(kanji);
    // As KANJI would open it, its tick included.
    if (auto* menuKanji = findChild<QAction*>(QStringLiteral("MenuKanji")); menuKanji && !menuKanji->isChecked())
        menuKanji->trigger();
    FKanjiPanel->ShowKanjiOf(kanji);
}

// The kanji of the selection, else of the record at the caret, else of the keyword.
void TMainForm::ShowKanjiAtCaret()
{
    if (FKanjiPanel->isHidden()) return;
    QString text = Memo1->SelText();
    if (text.isEmpty()) text = RecordTextOfLine(*Memo1, CaretLine(*Memo1)).value_or(ComboKeyWord->currentText());
    FKanjiPanel->ShowKanjiOf(text);
}

// A search of this run again, its results shown anew; the keyword history stays as
// it is.
void TMainForm::GoThroughTrail(std::optional<QString> keyword)
{
    if (!keyword) return;
    ComboKeyWord->setEditText(*keyword);
    SetStatus("Now Scanning for [" + *keyword + "]");
    SearchAndShow(*keyword);
    SetStatus(QString());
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
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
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
