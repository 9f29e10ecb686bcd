/*
 * Finds kanji along two paths that end in one signal. A drawing goes from the pad's StrokesChanged
 * to Recognise and into the candidates; the radicals, stroke count and SKIP code go through Find
 * into the found list, which in turn decides which radicals stay pickable. An item chosen in
 * either list reaches Choose, which emits KanjiChosen. The dictionary data is asked for when the
 * window is shown, and SourcesReady fills the radical table once it is there; until then Find does
 * nothing. FFilling mutes the table's selection signal while code, not the user, changes the
 * table.
 */
#include "gui/kanji_finder_form.h"

#include "core/encoding/utf8_characters.h"
#include "core/kanji/kanji_search.h"
#include "gui/drawing_pad.h"
#include "gui/kanji_sources.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Where an item keeps what it stands for: a kanji's text, a radical's index.
constexpr int RadicalRole = Qt::UserRole;
// The second text by which RadicalList::GoTo finds a radical. Headings carry neither role, which
// is how they are told from radicals.
constexpr int PlaceholderRole = Qt::UserRole + 1;

// A list of kanji to choose from: a click, Enter or Space on one chooses it.
class ChoiceList final : public QListWidget {
public:
    explicit ChoiceList(std::function<void(QListWidgetItem*)> choose) : FChoose(std::move(choose)) {}

protected:
    // The choosing keys stop here, so the base class does not act on them too; the arrows and the
    // rest go on to it.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentItem()) {
            FChoose(currentItem());
            return;
        }
        QListWidget::keyPressEvent(event);
    }
    // The base class handles the release first, so the list's own selection is settled before the
    // callback runs. A release on empty ground finds no item and chooses nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QListWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            if (QListWidgetItem* item = itemAt(event->position().toPoint())) FChoose(item);
    }

private:
    std::function<void(QListWidgetItem*)> FChoose;
};

// font made factor times larger, whether it is sized in points or in pixels.
QFont Scaled(QFont font, double factor)
{
    // A font sized in pixels reports a point size of -1, so it is scaled by its pixels instead: 13
    // pixels at 0.7 give 9.1, cut to 9. The floor of 1 is there because Qt refuses a pixel size of
    // 0.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor)));
    return font;
}

// The radical table: a click, Space or Enter picks a radical or takes the pick back;
// typing a radical (as itself, or as the kanji RADKFILE stands in for it) goes to it
// without picking it, as the arrows do.
class RadicalList final : public QListWidget {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        QListWidgetItem* item = currentItem();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && item) {
            // Headings and greyed radicals are not selectable, so the key is swallowed without a
            // pick. A change here raises itemSelectionChanged, which starts the form's Find just
            // as a click does.
            if (item->flags() & Qt::ItemIsSelectable) item->setSelected(!item->isSelected());
            return;
        }
        // Plain ASCII is left to the base class; only text beyond it can be a radical to go to.
        if (!event->text().isEmpty() && event->text().at(0).unicode() > 0x7F && GoTo(event->text())) return;
        QListWidget::keyPressEvent(event);
    }
    // Text composed in an input method arrives here as a commit, not as a key press. What matches
    // no radical is passed on to the base class.
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (!GoTo(event->commitString())) QListWidget::inputMethodEvent(event);
    }

private:
    bool GoTo(const QString& typed)
    {
        for (int row = 0; row < count(); ++row) {
            QListWidgetItem* candidate = item(row);
            // Without the role test, a typed number could land on the heading of that stroke
            // count.
            if (candidate->data(RadicalRole).isValid()
                && (candidate->text() == typed || candidate->data(PlaceholderRole).toString() == typed)) {
                // NoUpdate moves the current item alone; the plain setCurrentItem would select it
                // as well and so start a search.
                setCurrentItem(candidate, QItemSelectionModel::NoUpdate);
                return true;
            }
        }
        return false;
    }
};

// Lays a list out as a grid of square cells that wraps again when the width changes. Static keeps
// the items in place, since icon mode by itself lets them be dragged about.
void Shape(QListWidget& list, int cell)
{
    list.setViewMode(QListView::IconMode);
    list.setFlow(QListView::LeftToRight);
    list.setWrapping(true);
    list.setResizeMode(QListView::Adjust);
    list.setMovement(QListView::Static);
    list.setUniformItemSizes(true);
    list.setGridSize(QSize(cell, cell));
    list.setWordWrap(false);
}

// The buddy is the widget that takes the focus when the label's Alt letter, the one after "&" in
// text, is pressed.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

KanjiFinderForm::KanjiFinderForm(KanjiSources& sources, QWidget* parent)
    : T_BaseForm(QStringLiteral("FIND KANJI"), parent), FSources(sources)
{
    setObjectName(QStringLiteral("FormKanjiFinder"));
    setModal(false);
    const QFont large = Scaled(font(), 1.6);
    // One and a half times the line height, so a glyph has air around it: a height of 26 pixels
    // gives cells of 39.
    const int cell = QFontMetrics(large).height() * 3 / 2;

    Pad = new DrawingPad(this);
    ButtonUndoStroke = new QPushButton(QStringLiteral("&Undo stroke"), this);
    ButtonUndoStroke->setObjectName(QStringLiteral("ButtonUndoStroke"));
    ButtonClear = new QPushButton(QStringLiteral("C&lear"), this);
    ButtonClear->setObjectName(QStringLiteral("ButtonClear"));
    ListCandidates = KanjiList("ListCandidates");
    ListCandidates->setFont(large);
    Shape(*ListCandidates, cell);
    // As wide as the pad above it and two rows of cells high, so the pad has to be made before
    // this line.
    ListCandidates->setFixedSize(Pad->width(), cell * 2 + 8);

    ListRadicals = new RadicalList;
    ListRadicals->setParent(this);
    ListRadicals->setObjectName(QStringLiteral("ListRadicals"));
    ListRadicals->setSelectionMode(QAbstractItemView::MultiSelection);
    ListRadicals->setFont(large);
    Shape(*ListRadicals, cell);
    ListRadicals->setMinimumSize(cell * 16, cell * 8);
    ButtonClearRadicals = new QPushButton(QStringLiteral("Clear ra&dicals"), this);
    ButtonClearRadicals->setObjectName(QStringLiteral("ButtonClearRadicals"));
    SpinStrokes = new QSpinBox(this);
    SpinStrokes->setObjectName(QStringLiteral("SpinStrokes"));
    SpinStrokes->setRange(0, 84);
    // Qt shows this text in place of the minimum, so 0 reads as "any"; Find likewise takes 0 as no
    // condition.
    SpinStrokes->setSpecialValueText(QStringLiteral("any"));
    EditSkip = new QLineEdit(this);
    EditSkip->setObjectName(QStringLiteral("EditSkip"));
    EditSkip->setPlaceholderText(QStringLiteral("1-4-8"));
    EditSkip->setMaxLength(12);
    ListFound = KanjiList("ListFound");
    ListFound->setFont(large);
    Shape(*ListFound, cell);
    ListFound->setMinimumHeight(cell * 3);
    LabelFound = new QLabel(this);
    LabelFound->setObjectName(QStringLiteral("LabelFound"));
    LabelProblems = new QLabel(this);
    LabelProblems->setObjectName(QStringLiteral("LabelProblems"));
    LabelProblems->setWordWrap(true);
    // Problems are shown as they stand, so a "<" in one is not taken for markup.
    LabelProblems->setTextFormat(Qt::PlainText);
    LabelProblems->hide();

    auto* drawing = new QVBoxLayout;
    drawing->addWidget(new QLabel(QStringLiteral("Draw the kanji, stroke by stroke in order:"), this));
    drawing->addWidget(Pad);
    auto* padButtons = new QHBoxLayout;
    padButtons->addWidget(ButtonUndoStroke);
    padButtons->addWidget(ButtonClear);
    drawing->addLayout(padButtons);
    drawing->addWidget(Label(QStringLiteral("&Candidates:"), ListCandidates, this));
    drawing->addWidget(ListCandidates);
    drawing->addStretch(1);

    auto* parts = new QGridLayout;
    parts->addWidget(
        Label(QStringLiteral("&Radicals (by stroke count; pick those the kanji holds):"), ListRadicals, this), 0, 0, 1, 4);
    parts->addWidget(ListRadicals, 1, 0, 1, 4);
    parts->addWidget(ButtonClearRadicals, 2, 0);
    parts->addWidget(Label(QStringLiteral("S&trokes:"), SpinStrokes, this), 2, 1, Qt::AlignRight);
    parts->addWidget(SpinStrokes, 2, 2);
    auto* skip = new QHBoxLayout;
    skip->addWidget(Label(QStringLiteral("S&KIP:"), EditSkip, this));
    skip->addWidget(EditSkip);
    parts->addLayout(skip, 2, 3);
    parts->addWidget(Label(QStringLiteral("Kanji &found:"), ListFound, this), 3, 0, 1, 2);
    parts->addWidget(LabelFound, 3, 2, 1, 2, Qt::AlignRight);
    parts->addWidget(ListFound, 4, 0, 1, 4);
    parts->setRowStretch(1, 3);
    parts->setRowStretch(4, 2);

    auto* columns = new QHBoxLayout;
    columns->addLayout(drawing, 2);
    columns->addLayout(parts, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(LabelProblems);

    connect(Pad, &DrawingPad::StrokesChanged, this, &KanjiFinderForm::Recognise);
    connect(ButtonUndoStroke, &QPushButton::clicked, Pad, &DrawingPad::UndoStroke);
    connect(ButtonClear, &QPushButton::clicked, Pad, &DrawingPad::Clear);
    // PickPart changes the selection in several steps and then searches once itself; without the
    // FFilling test each step would search with half-made picks.
    connect(ListRadicals, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FFilling) Find();
    });
    connect(ButtonClearRadicals, &QPushButton::clicked, this, [this] { ListRadicals->clearSelection(); });
    connect(SpinStrokes, &QSpinBox::valueChanged, this, &KanjiFinderForm::Find);
    connect(EditSkip, &QLineEdit::textChanged, this, &KanjiFinderForm::Find);
    connect(&FSources, &KanjiSources::Ready, this, &KanjiFinderForm::SourcesReady);
    QWidget* const order[]
        = {ButtonUndoStroke, ButtonClear, ListCandidates, ListRadicals, ButtonClearRadicals, SpinStrokes, EditSkip, ListFound};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    FormCreate();
    // The sources are shared and may have become ready before this form connected to Ready, in
    // which case the signal cannot be counted on and the filling is done here.
    if (FSources.IsReady()) SourcesReady();
}

KanjiFinderForm::~KanjiFinderForm() { FormDestroy(); }

// Makes both lists of kanji, so that a choice in either one ends in Choose. The form becomes the
// parent and owns the list.
QListWidget* KanjiFinderForm::KanjiList(const char* name)
{
    auto* list = new ChoiceList([this](QListWidgetItem* item) { Choose(item); });
    list->setParent(this);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The constructor does not ask for the sources, so making the form alone starts no reading; the
// first show does.
void KanjiFinderForm::showEvent(QShowEvent* event)
{
    T_BaseForm::showEvent(event);
    FSources.Request();
}

// Runs from the Ready signal, or from the constructor when the sources were ready beforehand. It
// may run again: the problems and the pad's state are set anew, while the radical table is filled
// only while it is empty, since a second filling would double its items.
void KanjiFinderForm::SourcesReady()
{
    const QStringList problems = FSources.Problems();
    LabelProblems->setText(problems.join(QLatin1Char('\n')));
    LabelProblems->setVisible(!problems.isEmpty());
    // Without a recognizer the pad takes no strokes, as no candidates could follow them.
    Pad->setEnabled(FSources.Recognizer() != nullptr);
    if (FRadicalItems.empty()) FillRadicals();
    Find();
}

// The radicals by stroke count, each count heading its group as an item that cannot be
// picked.
void KanjiFinderForm::FillRadicals()
{
    FFilling = true;
    const std::vector<Radical>& radicals = FSources.Radicals().Radicals();
    int heading = 0;
    QFont headingFont = Scaled(ListRadicals->font(), 0.7);
    headingFont.setBold(true);
    for (std::size_t index = 0; index < radicals.size(); ++index) {
        // Relies on the radicals coming in order of stroke count: counts 1, 1, 2 give heading "1",
        // two radicals, heading "2" and one radical. Out of order, a heading would appear twice.
        if (radicals[index].strokes != heading) {
            heading = radicals[index].strokes;
            auto* item = new QListWidgetItem(QString::number(heading), ListRadicals);
            // Enabled but not selectable: the heading looks normal, yet neither a click nor Space
            // can pick it.
            item->setFlags(Qt::ItemIsEnabled);
            item->setFont(headingFont);
            item->setBackground(palette().brush(QPalette::AlternateBase));
            item->setForeground(palette().brush(QPalette::Text));
            item->setToolTip(QStringLiteral("%1 strokes").arg(heading));
            item->setTextAlignment(Qt::AlignCenter);
        }
        auto* item = new QListWidgetItem(QString::fromStdString(radicals[index].glyph), ListRadicals);
        // The index in the radical table, which Find reads back to build its query.
        item->setData(RadicalRole, static_cast<int>(index));
        item->setData(PlaceholderRole, QString::fromStdString(radicals[index].placeholder));
        item->setTextAlignment(Qt::AlignCenter);
        if (radicals[index].placeholder != radicals[index].glyph)
            item->setToolTip(
                QStringLiteral("%1, as in %2").arg(item->text(), QString::fromStdString(radicals[index].placeholder)));
        // One entry for each radical and none for headings, so a position here equals the
        // radical's index, though not its row in the list. Find and PickPart rely on that.
        FRadicalItems.push_back(item);
    }
    FFilling = false;
}

void KanjiFinderForm::Recognise()
{
    // Cleared before the recognizer is looked at, so candidates of an earlier drawing never stay
    // beside a changed one.
    ListCandidates->clear();
    const HandwritingRecognizer* recognizer = FSources.Recognizer();
    if (!recognizer) return;
    for (const HandwritingCandidate& candidate : recognizer->Recognize(Pad->Strokes(), CandidateCount, Pad->Side()))
        new QListWidgetItem(QString::fromStdString(candidate.kanji), ListCandidates);
    // With a current item, Enter chooses the best placed candidate as soon as the list has the
    // focus.
    if (ListCandidates->count() > 0) ListCandidates->setCurrentRow(0);
}

// Builds the whole query anew from the widgets at each change, so no part of an earlier search
// lingers, then refills the found list and settles which radicals can still be picked.
void KanjiFinderForm::Find()
{
    if (!FSources.IsReady()) return;
    KanjiQuery query;
    for (QListWidgetItem* item : ListRadicals->selectedItems()) query.radicals.push_back(item->data(RadicalRole).toUInt());
    // The selected items come in no promised order; sorting puts the indices in the table's order.
    std::sort(query.radicals.begin(), query.radicals.end());
    if (SpinStrokes->value() > 0) query.strokes = SpinStrokes->value();
    // Text that does not parse, such as a code still being typed, adds no condition: the search
    // goes on by the other criteria, and the tooltip tells the form a code takes. Blank text is no
    // error and clears the tooltip.
    const std::optional<SkipCode> skip = ParseSkipCode(EditSkip->text().trimmed().toStdString());
    if (skip) query.skip = skip;
    const bool badSkip = !EditSkip->text().trimmed().isEmpty() && !skip;
    EditSkip->setToolTip(badSkip ? QStringLiteral("A SKIP code is three numbers such as 1-4-8, or two such as 1-4") : QString());

    const std::vector<FoundKanji> found = FindKanji(query, FSources.Dictionary(), FSources.Radicals());
    ListFound->clear();
    // Only the list is capped. The label and the radicals held go by everything found: with 1250
    // kanji the list shows 400 and the label says "1250 found, the first 400 shown".
    const std::size_t shown = std::min<std::size_t>(found.size(), MaxFoundShown);
    for (std::size_t i = 0; i < shown; ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(Utf8Of(found[i].kanji)), ListFound);
        if (found[i].strokes > 0) item->setToolTip(QStringLiteral("%1 strokes").arg(found[i].strokes));
    }
    if (shown > 0) ListFound->setCurrentRow(0);
    LabelFound->setText(query.Empty() ? QString()
            : found.size() > shown    ? QStringLiteral("%1 found, the first %2 shown").arg(found.size()).arg(shown)
                                      : QStringLiteral("%1 found").arg(found.size()));

    // A radical that no kanji found holds cannot narrow them further: greyed, until
    // the picks change. With nothing asked, every radical can be picked.
    const std::vector<bool> held = RadicalsHeld(found, FSources.Radicals());
    for (std::size_t index = 0; index < FRadicalItems.size(); ++index) {
        QListWidgetItem* item = FRadicalItems[index];
        // A picked radical stays usable even when nothing was found, or the pick could not be
        // taken back.
        const bool usable = query.Empty() || held[index] || item->isSelected();
        item->setFlags(usable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    }
}

void KanjiFinderForm::Choose(QListWidgetItem* item)
{
    if (item && !item->text().isEmpty()) emit KanjiChosen(item->text());
}

// Replaces the radical picks with one part and searches once. A part that the table does not know,
// or a table not filled yet, changes nothing, because the index is checked against the items
// before it is used.
void KanjiFinderForm::PickPart(const QString& part)
{
    const std::optional<std::size_t> radical = FSources.Radicals().Find(part.toStdString());
    if (!radical || *radical >= FRadicalItems.size()) return;
    FFilling = true;
    ListRadicals->clearSelection();
    // The last search may have greyed the wanted radical, and Qt does not count an item without
    // the selectable flag as selected, so the flags are restored before the pick. Find greys the
    // items afresh afterwards.
    for (QListWidgetItem* item : FRadicalItems) item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    FRadicalItems[*radical]->setSelected(true);
    FFilling = false;
    ListRadicals->scrollToItem(FRadicalItems[*radical]);
    Find();
}
