#pragma once
// The main window: the keyword box with its history, the result list, the status
// line and the menus. Enter in the keyword box or in the result list searches.

#include "core/app/settings.h"
#include "core/dictionary/record_store.h"
#include "core/loading/early_read.h"
#include "core/os/memory_stream.h"
#include "core/search/search_request.h"
#include "core/search/searched_dictionary.h"
#include "gui/base_form.h"
#include "gui/keyword_trail.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class KeywordBox;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class TMemo;
class SearchMenu;
class ClipboardWatch;
class KanjiFinderForm;
class KanjiPanel;
class KanjiSources;
class TWordListForm;
struct ListedRecord;
class QSplitter;
class JapaneseAnalyser;
class SharedAnalyser;
class TReadTextForm;

class TMainForm final : public T_BaseForm {
    Q_OBJECT

public:
    /// Creates the window: reads the settings and loads the dictionary (LOAD) before
    /// it is first shown, following earlyRead when it reads the dictionary named.
    explicit TMainForm(QWidget* parent = nullptr, std::unique_ptr<EarlyRead> earlyRead = nullptr);
    ~TMainForm() override;

    const RecordStore& Dictionary() const { return FMain->Records(); }
    /// The dictionaries searched beside the main one, in the setting's order; one whose
    /// file is missing or cannot be searched is left out, and so is one that is a file
    /// searched already.
    const std::vector<std::unique_ptr<SearchedDictionary>>& ExtraDictionaries() const { return FExtras; }
    const TMemoryStream& Download() const { return FDownload; }
    /// The settings as the window uses them now: as read, with the user's changes.
    const Settings& CurrentSettings() const { return FSettings; }
    /// Text from another program (a second start's --lookup) looked up as if typed
    /// and entered.
    void LookUp(const QString& text);

protected:
    void FormCreate() override;
    void FormDestroy() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CoolBar1;
    KeywordBox* ComboKeyWord;
    TMemo* Memo1;
    QStatusBar* StatusBar;
    QMenuBar* MainMenu;
    QMenu* MenuFile;
    QAction* MenuWordList;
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
    KanjiSources* FKanjiSources;
    KanjiPanel* FKanjiPanel;
    TWordListForm* FWordListForm = nullptr; // made at the first FILE > WORD LIST
    KanjiFinderForm* FKanjiFinder = nullptr; // made when first asked for
    bool FGrewForPanel = false; // the window grew by the kanji panel's width

    void BuildMenus();
    void MenuWordListClick();
    void MenuExportWordListClick();
    void MenuAddToWordListClick();
    void MenuReadTextClick();
    void MarkKeptWords();
    const JapaneseAnalyser* Analyser();
    void ShowPitchAccents();
    std::optional<std::string_view> ListedRecordBytes(const ListedRecord& listed);
    void CountKeptLookUps();
    void AddWordMet(const QString& word, const QString& sentence);
    void MenuExitClick();
    void MenuIgnoreCaseClick();
    void MenuLoadClick();
    void MenuDownLoadClick();
    /// After a download: offers to unpack the dictionary file and load it; true when it was loaded.
    bool UnpackDownload();
    void MenuAboutClick();
    void MenuDebugClick();
    void TickDictionary(const QString& name, bool ticked);
    void LoadExtraDictionaries();
    void LoadExtraDictionary(const std::string& name);
    void ComboKeyWordKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void Memo1KeyDown(int Key, Qt::KeyboardModifiers Shift);

    void SetStatus(const QString& Text);
    void StartIndexing();
    void LoadSettings();
    void SaveSettings();
    SearchOutcome SearchDictionary(const QString& Keyword, TMemo& Lines);
    void EnterKeyword(const QString& Keyword);
    bool SearchAndShow(const QString& Keyword);
    void SearchAgain();
    void ClipboardFound(const QString& text);
    void StepTextSize(int step);
    void ShowTextSize();
    void ShowDictionaryInfo();
    void ShowKanjiPanel(bool shown);
    void ShowKanjiAtCaret();
    void ShowKanjiFinder(const QString& part);
    void KanjiChosen(const QString& kanji);
    void GoThroughTrail(std::optional<QString> keyword);
    void ShowTrail();
    void WrapLines(bool wrap);
    void KeepOrForgetHistory();
    DictionaryLoader LoaderUnderDialog();
    std::unique_ptr<EarlyRead> TakeEarlyRead(const std::string& file);
    SearchRequest RequestOf(const QString& Keyword) const;

    std::optional<SettingsFile> FSettingsFile; // the file as read, written back at the end
    bool FSettingsSaved = false;
    Settings FSettings;
    std::unique_ptr<EarlyRead> FEarlyRead; // the read begun with the program, until the first load
    std::unique_ptr<SearchedDictionary> FMain; // the main dictionary, as it was last loaded
    bool FIndexingPlanned = false; // at the first show
    TMemoryStream FDownload;
    KeywordTrail FTrail; // the searches of this run
    QString FListedKeyword; // the keyword whose search the result list shows
    std::string FCountedKeyword; // the last keyword whose kept words were counted
    std::vector<std::unique_ptr<SearchedDictionary>> FExtras;
    std::vector<std::string> FListedDictionaries; // the file names of the dictionaries the list's lines come from
    // Opened at the first sentence cut, READ TEXT or pitch accent; made with the cache
    // folder the window starts with.
    std::unique_ptr<SharedAnalyser> FAnalyser;
    bool FSaidLongestMatch = false; // that sentences are cut by longest match, said once
    QString FSearchNote; // shown in the status line once the search is done
    TReadTextForm* FReadTextForm = nullptr;
};
