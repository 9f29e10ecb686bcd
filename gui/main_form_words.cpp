// The main window's word list: FILE > WORD LIST, EXPORT WORD LIST, ADD TO WORD LIST, the
// look-ups of kept words counted and their lines marked.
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
    if (!Exists(WordListFile())) {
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
    if (keyword.empty() || !Exists(WordListFile())) return;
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
