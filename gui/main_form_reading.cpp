// The main window's reading aids: READ TEXT, PITCH ACCENT, the kanji panel and the
// kanji finder.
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
#include "gui/window_rules.h"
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

namespace {

// What READ TEXT and PITCH ACCENT need, and where it comes from.
QString NoAnalyserText()
{
    return QStringLiteral("READ TEXT and PITCH ACCENT need a dictionary of the MeCab analyser: install the Debian package "
                          "open-jtalk-mecab-naist-jdic (with pitch accents) or mecab-ipadic-utf8.");
}

} // namespace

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
            *Analyser(),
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
    // Centred over this window, it may stand past the screen's edge (at a scale of 2, say).
    FReadTextForm->setGeometry(KeepOnScreen(FReadTextForm->geometry(), FReadTextForm->screen()->availableGeometry()));
    FReadTextForm->raise();
    FReadTextForm->activateWindow();
}

// The analyser, opened at its first use; nothing when no dictionary of it is installed.
const JapaneseAnalyser* TMainForm::Analyser() { return FAnalyser->Get(); }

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

// The kanji of the selection, else of the record at the caret (its own bytes, from the
// dictionary that listed it), else of the keyword.
void TMainForm::ShowKanjiAtCaret()
{
    if (FKanjiPanel->isHidden()) return;
    QString text = Memo1->SelText();
    if (text.isEmpty()) {
        const std::optional<ListedRecord> listed = Memo1->RecordOfLine(CaretLine(*Memo1));
        const std::optional<std::string_view> record = listed ? ListedRecordBytes(*listed) : std::nullopt;
        text = record ? QString::fromStdString(EucToUtf8(*record)) : ComboKeyWord->currentText();
    }
    FKanjiPanel->ShowKanjiOf(text);
}
