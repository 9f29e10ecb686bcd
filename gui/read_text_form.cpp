// READ TEXT: a sentence read word by word above the current word's best entries.
#include "gui/read_text_form.h"

#include "core/encoding/euc_codec.h"
#include "core/search/run_search.h"
#include "gui/memo.h"
#include "gui/reading_line.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// As many entries as fit the lower half at a glance; the main window lists them all.
constexpr std::int32_t EntriesShown = 5;

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What the analyser says of the word, beside its entries.
QString WordInfo(const ReadWord& word)
{
    // Builds the line piece by piece, leaving out what is absent: a surface equal to its
    // dictionary form is shown once, without the arrow.
    QString info = FromUtf8(word.morpheme.surface);
    if (word.morpheme.dictionaryForm != word.morpheme.surface)
        info += QStringLiteral(" → ") + FromUtf8(word.morpheme.dictionaryForm);
    if (!word.reading.empty()) info += QStringLiteral("  ") + FromUtf8(word.reading);
    // Nucleus first, then the number of morae: nucleus 2 in a word of 3 morae shows as "[2/3]".
    if (word.morpheme.accent) info += QString("  [%1/%2]").arg(word.morpheme.accent->nucleus).arg(word.morpheme.accent->morae);
    if (!word.morpheme.partOfSpeech.empty()) info += QStringLiteral("  ") + FromUtf8(word.morpheme.partOfSpeech);
    return info;
}

} // namespace

TReadTextForm::TReadTextForm(const JapaneseAnalyser& analyser, Dictionaries dictionaries, QWidget* parent)
    : T_BaseForm(QStringLiteral("READ TEXT"), parent), FAnalyser(analyser), FDictionaries(std::move(dictionaries))
{
    setObjectName(QStringLiteral("ReadTextForm"));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    FLine = new ReadingLine(scroll);
    scroll->setWidget(FLine);
    // Stretch 2 here against 3 for the entries: spare height is shared out two to three between
    // the sentence and the list.
    layout->addWidget(scroll, 2);
    FPitchAsNumbers = new QCheckBox(QStringLiteral("PITCH AS NUMBERS"), this);
    FPitchAsNumbers->setObjectName(QStringLiteral("PitchAsNumbers"));
    layout->addWidget(FPitchAsNumbers);
    FWordInfo = new QLabel(this);
    FWordInfo->setObjectName(QStringLiteral("WordInfo"));
    FWordInfo->setTextFormat(Qt::PlainText);
    layout->addWidget(FWordInfo);
    FEntries = new TMemo(this);
    FEntries->setObjectName(QStringLiteral("ReadTextEntries"));
    FEntries->setFocusPolicy(Qt::ClickFocus); // the arrows stay with the words
    layout->addWidget(FEntries, 3);
    connect(FPitchAsNumbers, &QCheckBox::toggled, FLine, &ReadingLine::SetPitchAsNumbers);
    // Moving to another word refreshes the info line and the entries through this one connection.
    connect(FLine, &ReadingLine::CurrentChanged, this, &TReadTextForm::ShowEntriesOf);
    connect(FLine, &ReadingLine::Activated, this, [this] {
        // With no current word, or one without a dictionary form, activation asks for no search.
        if (!CurrentForm().isEmpty()) emit SearchRequested(CurrentForm());
    });
    FormCreate();
}

// Analyses the text and hands its words to the line; the entries then follow the line's current
// word.
void TReadTextForm::Read(const QString& text)
{
    // Kept whole because adding a word to the word list passes on the sentence it was read in.
    FSentence = text;
    const QByteArray utf8 = text.toUtf8();
    FLine->SetWords(ReadText(FAnalyser, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))));
    // Without words there is no entry to look up, so the info and list of the previous text are
    // emptied here.
    if (FLine->Words().empty()) ShowEntriesOf(-1);
    FLine->setFocus();
}

QString TReadTextForm::CurrentForm() const
{
    // A negative index means no current word; it must be ruled out before the cast, which would
    // turn it into a huge index.
    const int current = FLine->Current();
    return current < 0 ? QString() : FromUtf8(FLine->Words()[static_cast<std::size_t>(current)].morpheme.dictionaryForm);
}

// The ranked search of the word's dictionary form, as the main window's SMART SEARCH
// would list it, at most a few entries.
void TReadTextForm::ShowEntriesOf(int word)
{
    // Emptied before the update guard below begins: during an update, Clear leaves the text box's
    // old contents standing until the update ends.
    FEntries->Clear();
    if (word < 0) {
        FWordInfo->clear();
        return;
    }
    const ReadWord& read = FLine->Words()[static_cast<std::size_t>(word)];
    FWordInfo->setText(WordInfo(read));
    SearchRequest request;
    // The analyser's form is UTF-8 while the search takes its keyword in EUC, hence the
    // conversion.
    request.keyword = RequestKeyword(Utf8ToEuc(read.morpheme.dictionaryForm));
    request.ranked = true;
    request.limit = EntriesShown;
    // Fetched anew for each word, so the search uses the list as the callback gives it now.
    std::vector<SearchedDictionary*> dictionaries = FDictionaries();
    // The memo gathers the lines RunSearch sends it and shows them in one go when this guard is
    // destroyed at the end of the function.
    const MemoUpdate update(*FEntries);
    RunSearch(request, dictionaries, *FEntries);
}

void TReadTextForm::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // The modifiers must be exactly Ctrl: Ctrl+Shift+D goes on to the base form, as does Ctrl+D
    // when there is no form to add.
    if (Key == Qt::Key_D && Shift == Qt::ControlModifier && !CurrentForm().isEmpty()) {
        emit AddToWordListRequested(CurrentForm(), FSentence);
        return;
    }
    T_BaseForm::FormKeyDown(Key, Shift);
}
