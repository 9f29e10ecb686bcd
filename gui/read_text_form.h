#pragma once
// READ TEXT: a sentence read word by word (ReadingLine) above the best entries of the
// current word, found as a search of its dictionary form would find them. Enter asks
// the main window to search the word; Ctrl+D to keep it in the word list with the
// sentence it was met in.

#include "core/language/japanese_analyser.h"
#include "core/search/searched_dictionary.h"
#include "gui/base_form.h"

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class ReadingLine;
class TMemo;

class TReadTextForm final : public T_BaseForm {
    Q_OBJECT

public:
    /// The dictionaries the entries are found in, as they are at the moment asked.
    using Dictionaries = std::function<std::vector<SearchedDictionary*>()>;

    TReadTextForm(const JapaneseAnalyser& analyser, Dictionaries dictionaries, QWidget* parent = nullptr);

    /// Reads text (the keyword box's, a selection, the clipboard's) anew.
    void Read(const QString& text);
    /// The sentence read, and the current word's dictionary form.
    const QString& Sentence() const { return FSentence; }
    QString CurrentForm() const;

signals:
    void SearchRequested(const QString& word);
    void AddToWordListRequested(const QString& word, const QString& sentence);

protected:
    void FormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;

private:
    void ShowEntriesOf(int word);

    const JapaneseAnalyser& FAnalyser;
    Dictionaries FDictionaries;
    ReadingLine* FLine;
    QCheckBox* FPitchAsNumbers;
    QLabel* FWordInfo;
    TMemo* FEntries;
    QString FSentence;
};
