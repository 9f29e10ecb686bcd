#pragma once
// The read-only result list: a text box with a line a hit (a line of megabytes as
// several), which is the printer of the window's searches. Each hit's line is its
// record number, the record and, for a deinflected hit, its note, decoded from EUC-JP
// once; the places the hit carries are marked where they are in view. The list ends
// with the separator and the count.

#include "core/dictionary/hit.h"

#include <QPlainTextEdit>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWheelEvent;

/// Which record a line of the list shows, and where in the line the record's own text
/// stands (UTF-16 units), between its label and number and any note. The record is
/// numbered in its own file; dictionary says which of the dictionaries searched
/// together that is (0 for the main one). fingerprint is a hash of the record's bytes:
/// a record taken from the store later is the one listed only when its bytes hash
/// alike (a LOAD may have replaced the records since, or a dictionary been dropped).
struct ListedRecord {
    std::size_t record = 0;
    int start = 0;
    int length = 0;
    std::size_t dictionary = 0;
    std::size_t fingerprint = 0;
};

/// The fingerprint of a record's bytes.
std::size_t RecordFingerprint(std::string_view record);

class TMemo final : public QPlainTextEdit, public HitSink {
    Q_OBJECT

public:
    /// A line longer than this, in UTF-16 units, is shown as several. The longest
    /// record of edict is 1,810 characters; a screenful of lines this long is laid out
    /// and painted in a few tens of milliseconds, of twice as long in four times that.
    static constexpr std::size_t LongestLine = 2048;

    explicit TMemo(QWidget* parent = nullptr);

    /// Empties the list. keyword (EUC-JP, as typed) is what the notes of the next
    /// search's deinflected hits name.
    void Clear(std::string keyword = {});
    /// The number of lines; an empty last line follows them.
    int Count() const { return FCount; }
    /// Adds the hit's line, its places marked.
    void Take(const Hit& hit) override;
    /// Adds the separator and the count line.
    void End(std::int32_t count) override;

    /// Between these, lines are only gathered, and EndUpdate shows them all at once:
    /// one text set instead of one insertion a line, which a list of a quarter of a
    /// million results needs.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();

    /// Line i without its line break; the empty last line is Count().
    QString LineText(int i) const;
    /// The record line i lists; nothing for the separator, the count or the empty line.
    std::optional<ListedRecord> RecordOfLine(int i) const;
    /// The selected text; lines within it joined by LF.
    QString SelText() const;
    /// The marked places in view as (line, first character, length), in order.
    std::vector<std::array<int, 3>> Highlights() const;
    /// Marks the lines whose record kept says is kept (in the word list): their record
    /// number is set in bold, in the palette's link colour. Nothing is marked for an
    /// empty kept; a new list clears the marks.
    void MarkKept(const std::function<bool(const ListedRecord&)>& kept);
    /// The lines marked as kept, in order.
    const std::vector<int>& KeptLines() const { return FKeptLines; }
    /// What gives each hit the pitch accent of its reading, as the mora after which the
    /// pitch falls; none (the default) shows none. The accent stands small over the
    /// end of the reading: the line's text stays as it is.
    using AccentSource = std::function<std::optional<std::int32_t>(const Hit& hit)>;
    void ShowAccents(AccentSource accents) { FAccents = std::move(accents); }
    /// The accents of the lines as (line, the place after which it stands, nucleus).
    const std::vector<std::array<int, 3>>& Accents() const { return FAccentMarks; }

signals:
    /// Ctrl and the wheel: +1 for larger text, -1 for smaller.
    void TextSizeStepped(int step);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A marked place: its line, and where it lies in the line, in UTF-16 units.
    struct Mark {
        int line;
        int start;
        int length;
    };

    void AddLine(std::u16string_view line, const std::vector<Mark>& marks, const ListedRecord* listed);
    void ShowLine(std::u16string_view line);
    void MarkVisible();

    std::u16string FGathered; // the lines of an update, each with its line break
    int FCount = 0;
    int FUpdating = 0;
    std::string FKeyword;
    std::vector<Mark> FMarks; // in line order
    std::vector<ListedRecord> FListed; // a hit's line each, from the first line on
    std::vector<int> FKeptLines; // in order
    AccentSource FAccents;
    std::vector<std::array<int, 3>> FAccentMarks; // in line order
    int FHitMarksShown = 0; // the marks in view that are the hits' places, before the kept lines' ones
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
/// The characters (UTF-16 units) of that line before the selection start.
std::size_t CaretColumn(const TMemo& Memo);
/// Whether the selection start begins a line the list wrapped (WRAP LINES): a line
/// on screen that is not the start of a line of the list.
bool CaretStartsWrappedLine(const TMemo& Memo);
