/*
 * Lists the kept words for searching, sorting, noting and removing. ReadWordList fills a
 * WordListModel, a WordFilter proxy sorts and narrows it, and the table shows the proxy. A row
 * number therefore has two meanings, the place shown and the place in the model, and code that
 * starts from the table goes through mapToSource before it asks the model for a word. Removals and
 * notes go to the list file first and then to the one row in the model, so the file is not read
 * again after a change.
 */
#include "gui/word_list_form.h"

#include "core/app/word_export.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

// Cancel gives nullopt, while OK on an emptied box gives an empty string. The accepted flag keeps
// the two apart, so a user can clear a note without a cancelled dialog doing the same.
std::function<std::optional<QString>(QWidget*, const QString&, const QString&)> AskWordNote
    = [](QWidget* parent, const QString& headword, const QString& note) -> std::optional<QString> {
    bool accepted = false;
    const QString text = QInputDialog::getText(
        parent, QStringLiteral("NOTE"), QStringLiteral("Note on %1:").arg(headword), QLineEdit::Normal, note, &accepted);
    if (!accepted) return std::nullopt;
    return text;
};

// The words as table rows. Texts are made once a word, when the list is read: the
// search box filters 10,000 words at every key.
class WordListModel final : public QAbstractTableModel {
public:
    // These numbers index the texts of a row in FTexts and the names in headerData. A new column
    // must stand before ColumnCount, with its text in SetWords and its name in headerData at the
    // same position.
    enum Column { Headword, Reading, FirstSense, Added, LookedUp, Note, ColumnCount };

    void SetWords(std::vector<WordEntry> words)
    {
        // The reset tells the proxy and the table that all rows are replaced. It also leaves the
        // table without a current row, which is why Reload selects one afterwards.
        beginResetModel();
        FWords = std::move(words);
        FTexts.clear();
        for (const WordEntry& word : FWords) {
            const std::vector<SenseGlosses> senses = SensesOf(word);
            QString first;
            // Only the first sense is shown: glosses "dog" and "hound" become "dog; hound". A word
            // without senses keeps an empty text, as front() on an empty list is not allowed.
            if (!senses.empty()) {
                QStringList glosses;
                for (const std::string& gloss : senses.front().glosses) glosses << QString::fromStdString(gloss);
                first = glosses.join(QStringLiteral("; "));
            }
            FTexts.push_back({QString::fromStdString(word.headword), QString::fromStdString(word.reading), first,
                QString::fromStdString(word.date), QString::number(word.lookups), QString::fromStdString(word.note)});
        }
        endResetModel();
    }

    // Takes a model row, unchecked. The reference holds only until SetWords or Remove changes the
    // vector.
    const WordEntry& Word(int row) const { return FWords[static_cast<std::size_t>(row)]; }

    void Remove(int row)
    {
        // Qt needs this call before the data changes and endRemoveRows after it, so that the proxy
        // can keep its row mapping right. Both vectors lose the same row.
        beginRemoveRows({}, row, row);
        FWords.erase(FWords.begin() + row);
        FTexts.erase(FTexts.begin() + row);
        endRemoveRows();
    }

    // Updates the stored word and its ready-made text together. The dataChanged signal lets the
    // proxy test and place the row anew, so an edited note can move the word or hide it under the
    // current search.
    void SetNote(int row, const QString& note)
    {
        FWords[static_cast<std::size_t>(row)].note = note.toStdString();
        FTexts[static_cast<std::size_t>(row)][Note] = note;
        emit dataChanged(index(row, Note), index(row, Note));
    }

    // A valid parent is a cell, and cells have no children in a flat table, hence 0 here and in
    // columnCount.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : static_cast<int>(FWords.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const auto& texts = FTexts[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole) return texts[static_cast<std::size_t>(index.column())];
        // The count sorts as a number, the rest as text.
        if (role == Qt::UserRole) {
            // As text, 10 lookups would sort before 9.
            if (index.column() == LookedUp) return FWords[static_cast<std::size_t>(index.row())].lookups;
            return texts[static_cast<std::size_t>(index.column())];
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const names[] = {"Headword", "Reading", "First sense", "Added", "Looked up", "Note"};
        return QString::fromLatin1(names[section]);
    }

private:
    std::vector<WordEntry> FWords;
    // Row for row the same words as FWords, so whatever adds, removes or changes a word must do it
    // in both.
    std::vector<std::array<QString, ColumnCount>> FTexts;
};

namespace {

// A word is shown when the search box's text is in its headword, reading, first sense
// or note, letter case ignored.
class WordFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetText(const QString& text)
    {
        FText = text;
        invalidateRowsFilter();
    }

protected:
    // The row is one of the source model, not a shown one. The date and the lookup count are not
    // searched, so typing 3 does not find a word for having been looked up three times.
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        if (FText.isEmpty()) return true;
        for (const int column : {WordListModel::Headword, WordListModel::Reading, WordListModel::FirstSense, WordListModel::Note})
            if (sourceModel()->index(row, column).data().toString().contains(FText, Qt::CaseInsensitive)) return true;
        return false;
    }

private:
    QString FText;
};

} // namespace

TWordListForm::TWordListForm(std::string listFile, QWidget* parent)
    : T_BaseForm(QStringLiteral("WordListForm"), parent), FListFile(std::move(listFile)), FModel(new WordListModel)
{
    setObjectName(QStringLiteral("WordListForm"));
    setWindowTitle(windowTitle() + QStringLiteral(" WORD LIST"));
    FModel->setParent(this);
    EditSearch = new QLineEdit(this);
    EditSearch->setObjectName(QStringLiteral("EditSearch"));
    EditSearch->setPlaceholderText(QStringLiteral("Search the words (Ctrl+F)"));
    EditSearch->setClearButtonEnabled(true);
    auto* filter = new WordFilter(this);
    filter->setSourceModel(FModel);
    filter->setSortRole(Qt::UserRole);
    FShown = filter;
    GridWords = new QTableView(this);
    GridWords->setObjectName(QStringLiteral("GridWords"));
    GridWords->setModel(FShown);
    GridWords->setSortingEnabled(true);
    // The model is still empty here. The proxy remembers the column and order and applies them to
    // the rows Reload brings.
    GridWords->sortByColumn(WordListModel::Added, Qt::AscendingOrder);
    GridWords->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridWords->setSelectionMode(QAbstractItemView::SingleSelection);
    GridWords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridWords->verticalHeader()->hide();
    GridWords->horizontalHeader()->setStretchLastSection(true);
    GridWords->setWordWrap(false);
    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    auto* help = new QLabel(QStringLiteral("Enter: look up   F2: note   Delete: remove   Ctrl+F: search"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EditSearch);
    layout->addWidget(GridWords, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelCount);
    bottom->addStretch(1);
    bottom->addWidget(help);
    layout->addLayout(bottom);
    connect(EditSearch, &QLineEdit::textChanged, this, [this, filter](const QString& text) {
        filter->SetText(text);
        // A search that matched nothing leaves no current row. When a later text brings words
        // back, the first is selected, so Enter in the search box has a word to open.
        if (!GridWords->currentIndex().isValid() && FShown->rowCount() > 0) GridWords->selectRow(0);
        ShowCount();
    });
    // Both a table activation and Enter in the search box arrive here, the latter through
    // FormKeyDown. The index belongs to the proxy and must be mapped before the model is asked.
    connect(GridWords, &QTableView::activated, this, [this](const QModelIndex& index) {
        emit OpenRequested(FModel->Word(FShown->mapToSource(index).row()).headword.c_str());
    });
    resize(820, 420);
    FormCreate();
    Reload();
}

TWordListForm::~TWordListForm() { FormDestroy(); }

void TWordListForm::Reload()
{
    FModel->SetWords(ReadWordList(FListFile));
    // Widths are fitted to the new contents on each reload, so widths the user dragged are not
    // kept. The first sense is then capped: 500 pixels become 320, while 150 stay 150.
    GridWords->resizeColumnsToContents();
    // A sense of many glosses would push the date and the count out of sight.
    GridWords->setColumnWidth(WordListModel::FirstSense, std::min(GridWords->columnWidth(WordListModel::FirstSense), 320));
    if (FShown->rowCount() > 0) GridWords->selectRow(0);
    ShowCount();
}

// Walks the proxy's rows, so the result follows both the search and the sorting. The words are
// copies and stay valid when the list changes.
std::vector<WordEntry> TWordListForm::ShownWords() const
{
    std::vector<WordEntry> words;
    for (int row = 0; row < FShown->rowCount(); ++row)
        words.push_back(FModel->Word(FShown->mapToSource(FShown->index(row, 0)).row()));
    return words;
}

std::optional<int> TWordListForm::SelectedRow() const
{
    const QModelIndex current = GridWords->currentIndex();
    if (!current.isValid()) return std::nullopt;
    return FShown->mapToSource(current).row();
}

// The shown row is noted before the removal, because the table moves its current index when the
// row goes. The file is changed first, while the reference from Word still holds.
void TWordListForm::RemoveSelected()
{
    const std::optional<int> row = SelectedRow();
    if (!row) return;
    const int shownRow = GridWords->currentIndex().row();
    RemoveFromWordList(FListFile, FModel->Word(*row));
    FModel->Remove(*row);
    // The word that moves up into the gap is selected, or the new last one. With five rows,
    // removing row 1 selects row 1 again, and removing row 4 selects min(4, 3) = 3.
    if (FShown->rowCount() > 0) GridWords->selectRow(std::min(shownRow, FShown->rowCount() - 1));
    ShowCount();
}

void TWordListForm::EditSelectedNote()
{
    const std::optional<int> row = SelectedRow();
    if (!row) return;
    // A reference into the model, so SetWordNote gets the entry as it was before the edit. The
    // model takes the new note only after that call.
    const WordEntry& word = FModel->Word(*row);
    const std::optional<QString> note
        = AskWordNote(this, QString::fromStdString(word.headword), QString::fromStdString(word.note));
    if (!note) return;
    SetWordNote(FListFile, word, note->toStdString());
    FModel->SetNote(*row, *note);
}

// The base class sees the key first and may change it, as Key is passed by reference. Delete acts
// only with the focus in the table, since in the search box it erases a character. Enter is passed
// on only from the search box, because the table emits activated for its own Enter. F2 works from
// either place.
void TWordListForm::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    T_BaseForm::FormKeyDown(Key, Shift);
    const bool inTable = GridWords->hasFocus();
    if (Key == Qt::Key_F && Shift == Qt::ControlModifier) {
        EditSearch->setFocus();
        EditSearch->selectAll();
    } else if (Key == Qt::Key_Down && EditSearch->hasFocus()) {
        GridWords->setFocus();
    } else if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && EditSearch->hasFocus() && GridWords->currentIndex().isValid()) {
        emit GridWords->activated(GridWords->currentIndex());
    } else if (Key == Qt::Key_Delete && inTable) {
        RemoveSelected();
    } else if (Key == Qt::Key_F2) {
        EditSelectedNote();
    }
}

// Each opening starts in the search box.
void TWordListForm::showEvent(QShowEvent* event)
{
    T_BaseForm::showEvent(event);
    EditSearch->setFocus();
}

void TWordListForm::ShowCount()
{
    LabelCount->setText(QStringLiteral("%1 of %2 words").arg(FShown->rowCount()).arg(FModel->rowCount()));
}
