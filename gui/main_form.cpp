// The main window.
#include "gui/main_form.h"

#include "core/app/app_files.h"
#include "core/app/settings.h"
#include "core/dictionary/dictionary_scan.h"
#include "core/dictionary/keyword_finder.h"
#include "core/encoding/jeuc.h"
#include "core/loading/archive_check.h"
#include "core/os/file_content.h"
#include "core/search/romaji.h"
#include "gui/ansi_text.h"
#include "gui/clipboard_watch.h"
#include "gui/dictionary_texts.h"
#include "gui/info_form.h"
#include "gui/key_down_filter.h"
#include "gui/load_file_form.h"
#include "gui/mem_debug_form.h"
#include "gui/memo.h"
#include "gui/message_boxes.h"
#include "gui/search_menu.h"
#include "gui/shell_open.h"
#include "gui/status_texts.h"
#include "gui/word_at_caret.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

const char* const SorryKeyword = "I'm sorry... bug";

// The archive replaces the old one only once it is whole on disk.
void SaveDownload(const TMemoryStream& download, const std::string& fileName)
{
    if (const auto failure = ReplaceFileContent(fileName, download.Bytes()))
        throw std::runtime_error("Cannot create file \"" + fileName + "\". " + *failure);
}

bool IsEnter(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

TMainForm::TMainForm(QWidget* parent) : T_BaseForm(QStringLiteral("MainForm"), parent)
{
    setObjectName(QStringLiteral("MainForm"));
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
    ComboKeyWord = new QComboBox(CoolBar1);
    ComboKeyWord->setObjectName(QStringLiteral("ComboKeyWord"));
    ComboKeyWord->setEditable(true);
    ComboKeyWord->setInsertPolicy(QComboBox::NoInsert);
    ComboKeyWord->setMinimumWidth(60);
    ComboKeyWord->setEditText(QStringLiteral("edict"));
    band->addWidget(ComboKeyWord);
    layout->addWidget(CoolBar1);

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFont(font());
    StatusCount = new QLabel(StatusBar);
    StatusCount->setObjectName(QStringLiteral("StatusCount"));
    StatusCount->setTextFormat(Qt::PlainText);
    StatusBar->addPermanentWidget(StatusCount);
    layout->addWidget(StatusBar);

    FClipboardWatch = new ClipboardWatch(this);
    connect(
        FClipboardWatch, &ClipboardWatch::Found, this, [this](const QString& text) { Guarded([&] { ClipboardFound(text); }); });
    connect(Memo1, &TMemo::TextSizeStepped, this, &TMainForm::StepTextSize);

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
    MenuFile = MainMenu->addMenu(QStringLiteral("FILE"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuExit = item(MenuFile, "MenuExit", QStringLiteral("EXIT"), &TMainForm::MenuExitClick);
    MenuMisc = MainMenu->addMenu(QStringLiteral("MISC"));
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
    connect(FSearchMenu, &SearchMenu::WatchChanged, this, [this](bool watch) {
        FSettings.WatchClipboard = watch;
        FClipboardWatch->SetActive(watch);
    });
    connect(FSearchMenu, &SearchMenu::TextSizeStepped, this, &TMainForm::StepTextSize);
}

// The containers exist from construction to destruction; LOAD comes last, so that it
// already uses the stored dictionary name, and before the window is first shown.
void TMainForm::FormCreate()
{
    T_BaseForm::FormCreate();
    LoadSettings();
    MenuLoadClick();
}

void TMainForm::FormDestroy()
{
    SaveSettings();
    T_BaseForm::FormDestroy();
}

// Closing the main window ends the program, whatever other window is open.
void TMainForm::closeEvent(QCloseEvent* event)
{
    T_BaseForm::closeEvent(event);
    QCoreApplication::quit();
}

void TMainForm::LoadSettings()
{
    // The size is the window's own, without the frame a window manager adds: that
    // frame is known only once the window is shown, and storing it would grow the
    // window at every start.
    FSettingsFile = SettingsFile::Read(SettingsFileName(), {x(), y(), height(), width()});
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
}

void TMainForm::SaveSettings()
{
    if (!FSettingsFile) return; // the window failed before it had read them
    FSettings.bounds = {x(), y(), height(), width()};
    FSettingsFile->Write(FSettings);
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
    if (std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error)) {
        SetStatus("Load [" + QString::fromStdString(FSettings.EdictFileName) + "]");
        FSearcher.reset(); // its index points into the records the load replaces
        ++FSearchSerial;
        LoadLocalFile(path, FDictionary);
        SetStatus(QString());
    } else if (AskYesNo(DownloadQuestion())) {
        MenuDownLoadClick();
    }
    ShowDictionaryInfo();
}

void TMainForm::MenuDownLoadClick()
{
    SetStatus("DownLoad from [" + QString::fromStdString(FSettings.EdictUrl) + "]");
    const bool Ok = LoadNetFile(FSettings.EdictUrl, FSettings.UserAgent, FDownload);
    SetStatus(QString());
    if (!Ok) return;
    const std::string archive = InAppPath(FSettings.EdictZip);
    if (const std::string problem = ArchiveProblem(FSettings.EdictZip, FDownload.Bytes()); !problem.empty()) {
        ShowErrorBox(QString::fromStdString(problem));
        return;
    }
    SaveDownload(FDownload, archive);
    ShowInfo(UnpackNotice());
    ShellOpen(FromFileName(DataPath));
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

bool TMainForm::PushKeyword(const std::string& Keyword)
{
    bool result = true;
    if (ComboKeyWord->count() == 0) {
        ComboKeyWord->insertItem(0, FromAnsi(Keyword), Bytes(Keyword));
    } else if (ComboKeyWord->itemData(0).toByteArray() == Bytes(Keyword)) {
        result = false;
    } else {
        // The box's own search: from the top, letter case ignored.
        const int found = ComboKeyWord->findText(FromAnsi(Keyword), Qt::MatchFixedString);
        if (found >= 0) {
            const QString text = ComboKeyWord->itemText(found);
            const QVariant bytes = ComboKeyWord->itemData(found);
            ComboKeyWord->removeItem(found);
            ComboKeyWord->insertItem(0, text, bytes);
        } else {
            ComboKeyWord->insertItem(0, FromAnsi(Keyword), Bytes(Keyword));
        }
    }
    ComboKeyWord->setEditText(ComboKeyWord->itemText(0));
    return result;
}

// The box's text as Shift_JIS: a history entry shown there gives its own bytes back.
std::string TMainForm::KeywordBoxText() const
{
    const QString text = ComboKeyWord->currentText();
    const int entry = ComboKeyWord->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return entry >= 0 ? ComboKeyWord->itemData(entry).toByteArray().toStdString() : ToAnsi(text);
}

// The plain search unless the SEARCH menu asks for the ranked one or another mode.
SearchOutcome TMainForm::SearchDictionary(const std::string& Keyword, OutputLines& Lines)
{
    const std::string_view typed = TrimControlBytes(Keyword);
    const std::string euc = SjisToEuc(typed);
    SearchOutcome outcome;
    outcome.terms << FromAnsi(typed);
    // Only a full list can have been cut; what it left out is counted, not listed.
    const bool ignoreCase = FSettings.IgnoreCase;
    const std::int32_t limit = FSettings.LimitCount;
    const bool smart = FSettings.SmartSearch;
    // A mode name the file does not know stands for the default, as the menu shows it.
    const SearchMode mode = ModeByName(FSettings.SearchModeName).value_or(SearchMode::Anywhere);
    const auto full = [&] { return outcome.listed >= static_cast<std::size_t>(std::max(limit, 1)); };
    if (euc.empty() || (!smart && mode == SearchMode::Anywhere)) {
        outcome.listed = static_cast<std::size_t>(ScanDictionary(Keyword, FDictionary, ignoreCase, limit, Lines));
        if (!euc.empty() && full())
            outcome.total = [this, euc, ignoreCase] { return KeywordFinder(euc, ignoreCase).CountRecords(FDictionary); };
        return outcome;
    }

    if (!FSearcher) FSearcher = std::make_unique<SmartSearcher>(FDictionary);
    const auto search = [this, euc, smart, mode, ignoreCase, limit](std::size_t* total) {
        return smart ? FSearcher->Ranked(euc, ignoreCase, limit, total)
                     : FSearcher->Filtered(euc, mode, ignoreCase, limit, total);
    };
    const std::vector<SmartHit> hits = search(nullptr);
    outcome.listed = static_cast<std::size_t>(AddSmartLines(typed, hits, FDictionary, Lines));
    if (full())
        outcome.total = [search] {
            std::size_t total = 0;
            search(&total);
            return total;
        };
    // What the lines were found by, besides the keyword: a romaji keyword's kana, a
    // deinflected form.
    for (const SmartHit& hit : hits)
        if (!hit.matched.empty()) outcome.terms << FromAnsi(EucToSjis(hit.matched));
    if (const auto kana = RomajiToHiragana(euc); kana && smart)
        outcome.terms << FromAnsi(EucToSjis(*kana)) << FromAnsi(EucToSjis(HiraganaToKatakana(*kana)));
    return outcome;
}

void TMainForm::Search(const std::string& Keyword)
{
    SetStatus(FromAnsi("Now Scanning for [" + Keyword + "]"));
    if (PushKeyword(Keyword)) Scan(Keyword);
    SetStatus(QString());
}

void TMainForm::Scan(const std::string& Keyword)
{
    SearchOutcome outcome;
    {
        const MemoUpdate update(*Memo1);
        outcome = SearchDictionary(Keyword, *Memo1);
    }
    Memo1->HighlightTerms(outcome.terms, FSettings.IgnoreCase);
    StatusCount->setPalette(palette());
    StatusCount->setText(CountText(outcome.listed, outcome.listed));
    // The lines show first; what the limit left out is counted once they are painted.
    const std::uint64_t serial = ++FSearchSerial;
    if (outcome.total)
        QTimer::singleShot(0, this, [this, serial, listed = outcome.listed, total = outcome.total] {
            if (serial == FSearchSerial) StatusCount->setText(CountText(listed, total()));
        });
}

// A new mode or SMART SEARCH shows the current keyword's records anew.
void TMainForm::SearchAgain()
{
    const std::string Keyword = KeywordBoxText();
    if (TrimControlBytes(Keyword).empty()) return;
    SetStatus(FromAnsi("Now Scanning for [" + Keyword + "]"));
    PushKeyword(Keyword);
    Scan(Keyword);
    SetStatus(QString());
}

// Text from elsewhere is looked up as if typed and entered; not while a dialog (a
// load, say) holds the program, whose records may be changing.
void TMainForm::ClipboardFound(const QString& text)
{
    if (QApplication::activeModalWidget()) return;
    ComboKeyWord->setEditText(text);
    Search(KeywordBoxText());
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

// The records and the file's date, or a warning that there are none.
void TMainForm::ShowDictionaryInfo()
{
    QPalette shown = palette();
    if (FDictionary.Count() == 0) shown.setColor(QPalette::WindowText, WarningColour(palette()));
    StatusCount->setPalette(shown);
    const QString date
        = QFileInfo(FromFileName(DictionaryFile(FSettings.EdictFileName))).lastModified().toString(QStringLiteral("yyyy-MM-dd"));
    StatusCount->setText(DictionaryText(FDictionary.Count(), date));
}

void TMainForm::ComboKeyWordKeyDown(int Key, Qt::KeyboardModifiers)
{
    if (!IsEnter(Key)) return;
    Guarded([this] { Search(KeywordBoxText()); });
}

void TMainForm::Memo1KeyDown(int Key, Qt::KeyboardModifiers)
{
    if (!IsEnter(Key)) return;
    Guarded([this] {
        std::string Keyword(TrimControlBytes(Memo1->SelText()));
        if (Keyword.empty()) {
            try {
                Keyword = WordAtCaret(Memo1->LineText(CaretLine(*Memo1)), CaretColumn(*Memo1));
            } catch (...) {
                Keyword = SorryKeyword;
            }
        }
        Search(Keyword);
    });
}
