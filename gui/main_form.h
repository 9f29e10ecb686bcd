#pragma once
// The main window: the keyword box with its history, the result list, the status
// line and the menus. Enter in the keyword box or in the result list searches.

#include "core/app/settings.h"
#include "core/dictionary/record_store.h"
#include "core/os/memory_stream.h"
#include "core/search/smart_search.h"
#include "gui/base_form.h"
#include "gui/keyword_trail.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class TMemo;
class SearchMenu;
class ClipboardWatch;
class KanjiPanel;
class QSplitter;
class IndexCache;

/// A dictionary searched beside the main one: its records, and its own searcher and
/// saved index.
struct ExtraDictionary {
    /// As the setting Dictionaries= names it.
    std::string name;
    std::string file;
    RecordStore records;
    bool whole = false; // its load read the whole file
    std::unique_ptr<IndexCache> indexCache; // a save under way reads records
    std::unique_ptr<SmartSearcher> searcher;

    ~ExtraDictionary();
};

/// What a search found: how many records it listed, and how many it would have
/// listed without the limit.
struct SearchOutcome {
    std::size_t listed = 0;
    std::size_t total = 0;
};

class TMainForm final : public T_BaseForm {
    Q_OBJECT

public:
    /// Creates the window: reads the settings and loads the dictionary (LOAD) before
    /// it is first shown.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    const RecordStore& Dictionary() const { return FDictionary; }
    /// The dictionaries searched beside the main one, in the setting's order; one whose
    /// file is missing is left out.
    const std::vector<std::unique_ptr<ExtraDictionary>>& ExtraDictionaries() const { return FExtras; }
    const TMemoryStream& Download() const { return FDownload; }
    /// The settings as the window uses them now: as read, with the user's changes.
    const Settings& CurrentSettings() const { return FSettings; }

protected:
    void FormCreate() override;
    void FormDestroy() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* CoolBar1;
    QComboBox* ComboKeyWord;
    TMemo* Memo1;
    QStatusBar* StatusBar;
    QMenuBar* MainMenu;
    QMenu* MenuFile;
    QAction* MenuExportWordList;
    QAction* MenuExit;
    QMenu* MenuMisc;
    QAction* MenuIgnoreCase;
    QAction* MenuLoad;
    QAction* MenuDownLoad;
    QAction* MenuAbout;
    QAction* MenuDebug;
    SearchMenu* FSearchMenu;
    ClipboardWatch* FClipboardWatch;
    QLabel* StatusCount;
    QSplitter* FResultsSplitter;
    KanjiPanel* FKanjiPanel;

    void BuildMenus();
    void MenuExportWordListClick();
    void MenuAddToWordListClick();
    void MenuExitClick();
    void MenuIgnoreCaseClick();
    void MenuLoadClick();
    void MenuDownLoadClick();
    void MenuAboutClick();
    void MenuDebugClick();
    void SearchDictionaryFile(const QString& name, bool searched);
    void LoadExtraDictionaries();
    void LoadExtraDictionary(const std::string& name);
    void ComboKeyWordKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void Memo1KeyDown(int Key, Qt::KeyboardModifiers Shift);

    void SetStatus(const QString& Text);
    bool PushKeyword(const QString& Keyword);
    void LoadSettings();
    void SaveSettings();
    SearchOutcome SearchDictionary(const QString& Keyword, TMemo& Lines);
    QString KeywordBoxText() const;
    void Search(const QString& Keyword);
    void Scan(const QString& Keyword);
    void SearchAgain();
    void ClipboardFound(const QString& text);
    void StepTextSize(int step);
    void ShowTextSize();
    void ShowDictionaryInfo();
    void ShowKanjiPanel(bool shown);
    void ShowKanjiAtCaret();
    void GoThroughTrail(std::optional<QString> keyword);
    void ShowTrail();
    void WrapLines(bool wrap);
    void RestoreHistory();
    void SaveHistory();
    std::shared_ptr<const HeadwordIndex> DictionaryIndex();
    SearchOutcome SearchDictionaries(const std::string& euc, TMemo& Lines);
    std::int32_t SearchStore(const std::string& euc, const RecordStore& store, SmartSearcher& searcher, std::int32_t limit,
        HitSink& sink, std::size_t* total) const;

    std::optional<SettingsFile> FSettingsFile; // the file as read, written back at the end
    bool FSettingsSaved = false;
    Settings FSettings;
    RecordStore FDictionary;
    bool FDictionaryWhole = false; // the last load read the whole file
    TMemoryStream FDownload;
    std::unique_ptr<IndexCache> FIndexCache; // FDictionary's saved index; a save under way reads FDictionary
    std::unique_ptr<SmartSearcher> FSearcher; // for FDictionary as it was last loaded
    KeywordTrail FTrail; // the searches of this run
    QString FListedKeyword; // the keyword whose search the result list shows
    std::vector<std::unique_ptr<ExtraDictionary>> FExtras;
    std::vector<std::string> FListedDictionaries; // the file names of the dictionaries the list's lines come from
};
