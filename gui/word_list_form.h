#pragma once
// FILE > WORD LIST: the kept words in a table (headword, reading, first sense, when
// added, times looked up, note), sorted by any column and narrowed by the search box
// as it is typed; Delete removes the selected word, F2 edits its note, Enter opens it
// in the main window. Keyboard first: the search box has the focus, Down goes into
// the table, Ctrl+F back to the box. Every change goes to words.tsv at once.

#include "core/app/word_list.h"
#include "gui/base_form.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QTableView;
class QLabel;
class QSortFilterProxyModel;
class WordListModel;

/// Asks for a word's new note, starting from note; nothing when the user cancels. A
/// text dialog, unless a test answers in its place.
extern std::function<std::optional<QString>(QWidget* parent, const QString& headword, const QString& note)> AskWordNote;

class TWordListForm final : public T_BaseForm {
    Q_OBJECT

public:
    explicit TWordListForm(std::string listFile, QWidget* parent = nullptr);
    ~TWordListForm() override;

    /// Reads the list again, keeping the search box's text.
    void Reload();
    /// The words shown, in the order shown.
    std::vector<WordEntry> ShownWords() const;
    /// Takes the selected word out of the list.
    void RemoveSelected();
    /// Asks for the selected word's note and keeps it.
    void EditSelectedNote();

signals:
    /// Enter on a word: look it up in the main window.
    void OpenRequested(const QString& headword);

protected:
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<int> SelectedRow() const; // in the model
    void ShowCount();

    std::string FListFile;
    QLineEdit* EditSearch;
    QTableView* GridWords;
    QLabel* LabelCount;
    WordListModel* FModel;
    QSortFilterProxyModel* FShown;
};
