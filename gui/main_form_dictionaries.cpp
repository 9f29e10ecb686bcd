// The main window's dictionaries: LOAD, the extra dictionaries ticked, DOWNLOAD and
// the unpacking of what it saved, and what the count field says of them.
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
#include "core/os/path_kind.h"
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
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

void TMainForm::MenuLoadClick()
{
    const std::string path = DictionaryFile(FSettings.EdictFileName);
    // Anything but a folder counts as there: a FIFO or a device is refused by the
    // load itself, which says so, rather than answered with the download question.
    const bool there = Exists(path) && !IsFolder(path);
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
    return [this](const std::string& file, RecordStore& records) { return LoadLocalFile(file, records, TakeEarlyRead(file)); };
}

// The read begun with the program, for the first load when it loads that file; any
// other load drops it.
std::unique_ptr<EarlyRead> TMainForm::TakeEarlyRead(const std::string& file)
{
    std::unique_ptr<EarlyRead> early = std::move(FEarlyRead);
    if (early && early->FileName() != file) early.reset();
    return early;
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
    if (!Exists(file)) {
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

// The records and the edition the dictionary's header names (the file's date when it
// names none), or a warning that there are none.
void TMainForm::ShowDictionaryInfo()
{
    QPalette shown = palette();
    const RecordStore& records = Dictionary();
    if (records.Count() == 0) shown.setColor(QPalette::WindowText, WarningColour(palette()));
    StatusCount->setPalette(shown);
    const std::optional<std::string> edition = records.Count() > 0 ? DictionaryEdition(records[0]) : std::nullopt;
    const QString date = edition ? QString::fromStdString(*edition) : ModifiedDate(DictionaryFile(FSettings.EdictFileName));
    StatusCount->setText(DictionaryText(records.Count(), date));
}
