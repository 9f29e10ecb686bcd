#pragma once
// SEARCH > FIND KANJI: the kanji one cannot type, found by drawing it (the candidates
// follow each stroke), by the radicals it holds (a table by stroke count, the radicals
// that can no longer narrow the list greyed), by its stroke count and by its SKIP code.
// Choosing a kanji hands it to the main window, which puts it in the keyword box. All
// but the drawing is done by keyboard as well.

#include "gui/base_form.h"

#include <QString>

#include <vector>

class DrawingPad;
class KanjiSources;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;

class KanjiFinderForm final : public T_BaseForm {
    Q_OBJECT

public:
    /// The most kanji the found list shows: enough to scroll through, and laid out at
    /// once.
    static constexpr int MaxFoundShown = 400;
    /// The candidates a drawing shows.
    static constexpr int CandidateCount = 20;

    explicit KanjiFinderForm(KanjiSources& sources, QWidget* parent = nullptr);
    ~KanjiFinderForm() override;

    /// The kanji that hold part alone (as the radical table shows it, 犭), as a click on
    /// a part in the kanji panel asks.
    void PickPart(const QString& part);

signals:
    void KanjiChosen(const QString& kanji);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SourcesReady();
    void FillRadicals();
    void Recognise();
    void Find();
    void Choose(QListWidgetItem* item);
    QListWidget* KanjiList(const char* name);

    KanjiSources& FSources;
    DrawingPad* Pad;
    QPushButton* ButtonUndoStroke;
    QPushButton* ButtonClear;
    QListWidget* ListCandidates;
    QListWidget* ListRadicals;
    QPushButton* ButtonClearRadicals;
    QSpinBox* SpinStrokes;
    QLineEdit* EditSkip;
    QListWidget* ListFound;
    QLabel* LabelFound;
    QLabel* LabelProblems;
    // The item of each radical of the table, by its index there.
    std::vector<QListWidgetItem*> FRadicalItems;
    bool FFilling = false;
};
