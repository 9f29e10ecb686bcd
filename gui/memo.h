#pragma once
// The read-only result list: a text box of Shift_JIS lines, one line a result, which
// also serves the search as its output lines. It keeps each line's Shift_JIS bytes,
// so that what the user selects or points at is read back byte for byte, also where
// a byte has no character to show.

#include "core/dictionary/dictionary_scan.h"

#include <QPlainTextEdit>
#include <QStringList>

#include <array>

#include <string>
#include <vector>

class QWheelEvent;

class TMemo final : public QPlainTextEdit, public OutputLines {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    void Clear() override;
    int Count() const override { return static_cast<int>(FLines.size()); }
    /// Adds a line and its line break: the text always ends with one, so an empty
    /// last line follows the last result.
    void Add(std::string_view line) override;

    /// Between these, lines are only gathered, and EndUpdate shows them all at once:
    /// one text set instead of one insertion a line, which a list of a quarter of a
    /// million results needs.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();

    /// Line i without its line break; the empty last line is Count().
    std::string LineText(int i) const;
    /// The selected bytes; lines within it joined by LF.
    std::string SelText() const;

    /// Marks every place where one of terms stands in a result line ("[NNNNNN] " and
    /// a record), ASCII letter case not counting when ignoreCase; an empty list clears
    /// the marks. The marks go when the lines change. Only the lines in view are
    /// marked, again as the list scrolls or grows, so that a quarter of a million
    /// lines cost no more than a screenful.
    void HighlightTerms(const QStringList& terms, bool ignoreCase);
    /// The marked places in view as (line, first character, length), in order.
    std::vector<std::array<int, 3>> Highlights() const;

signals:
    /// Ctrl and the wheel: +1 for larger text, -1 for smaller.
    void TextSizeStepped(int step);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend int CaretLine(const TMemo& Memo);
    friend std::size_t CaretColumn(const TMemo& Memo);

    std::size_t ColumnOf(int position) const;
    int LineOf(int position) const;

    void MarkVisible();

    std::vector<std::string> FLines;
    int FUpdating = 0;
    QStringList FTerms; // ASCII letters folded when FFoldCase
    bool FFoldCase = false;
};

/// BeginUpdate for the guard's life: the lines show once it ends, however it ends.
class MemoUpdate {
public:
    explicit MemoUpdate(TMemo& memo) : FMemo(memo) { FMemo.BeginUpdate(); }
    ~MemoUpdate() { FMemo.EndUpdate(); }
    MemoUpdate(const MemoUpdate&) = delete;
    MemoUpdate& operator=(const MemoUpdate&) = delete;

private:
    TMemo& FMemo;
};

/// 0-based line of the memo's selection start (the caret when nothing is selected).
int CaretLine(const TMemo& Memo);
/// Bytes of that line's Shift_JIS text before the selection start.
std::size_t CaretColumn(const TMemo& Memo);
