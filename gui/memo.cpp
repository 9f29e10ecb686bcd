#include "gui/memo.h"

#include "core/dictionary/result_lines.h"
#include "core/encoding/euc_codec.h"

#include <algorithm>
#include <functional>

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QWheelEvent>

namespace {

// A tint of the palette's selection colour over the list's background: the text
// keeps its own colour and stays readable in light and dark themes alike.
QColor HighlightColour(const QPalette& palette)
{
    QColor tint = palette.color(QPalette::Highlight);
    tint.setAlpha(96);
    return tint;
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only, but with a caret: the keyboard moves it, selects and hops from entry
    // to entry as a read-only edit box allows.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TMemo::MarkVisible);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TMemo::MarkVisible);
}

void TMemo::Clear(std::string keyword)
{
    FKeyword = std::move(keyword);
    FCount = 0;
    FGathered.clear();
    FMarks.clear();
    FListed.clear();
    FKeptLines.clear();
    FAccentMarks.clear();
    setExtraSelections({});
    if (!FUpdating) clear();
}

// The line is decoded in one pass, a stretch at a time between the places the hit
// carries (bytes of the record, whole characters), so that where each place lies in
// the line's UTF-16 units is known as the decoding passes it.
void TMemo::Take(const Hit& hit)
{
    const std::string euc = ResultLine(hit, FKeyword);
    const std::size_t recordStart = hit.label.size() + RecordNumberText(hit.record).size();
    const std::size_t recordEnd = std::min(recordStart + hit.text.size(), euc.size());
    std::u16string line;
    line.reserve(euc.size());
    std::size_t decoded = 0;
    const auto decodedTo = [&](std::size_t pos) { // pos no earlier than the last one
        pos = std::clamp(pos, decoded, euc.size());
        AppendEucAsUtf16(std::string_view(euc).substr(decoded, pos - decoded), line);
        decoded = pos;
        return static_cast<int>(line.size());
    };
    ListedRecord listed{hit.record, decodedTo(recordStart), 0, hit.dictionary, RecordFingerprint(hit.text)};
    std::vector<Mark> marks; // in the whole line
    marks.reserve(hit.spans.size());
    for (const MatchSpan& span : hit.spans) {
        const int start = decodedTo(std::min(recordStart + span.start, recordEnd));
        marks.push_back({0, start, decodedTo(std::min(recordStart + span.start + span.length, recordEnd)) - start});
    }
    listed.length = decodedTo(recordEnd) - listed.start;
    decodedTo(euc.size());
    // The accent stands after the reading's closing bracket, in the line's first piece.
    if (FAccents)
        if (const std::optional<std::int32_t> nucleus = FAccents(hit)) {
            const std::size_t open = line.find(u'[', static_cast<std::size_t>(listed.start));
            const std::size_t close = open == std::u16string::npos ? open : line.find(u']', open);
            if (close != std::u16string::npos && close < std::min(line.size(), LongestLine))
                FAccentMarks.push_back({FCount, static_cast<int>(close) + 1, *nucleus});
        }
    AddLine(line, marks, &listed);
}

void TMemo::End(std::int32_t count)
{
    const std::string separator(SeparatorLine());
    ShowLine(std::u16string(separator.begin(), separator.end()));
    const std::string summary = SummaryLine(count);
    ShowLine(std::u16string(summary.begin(), summary.end()));
    MarkVisible();
}

// A line longer than LongestLine is shown as several, each ending after a space
// where there is one: the text box lays a line out whole, and a line of megabytes
// (a dictionary whose line ends it does not know is one record) held the window for
// seconds. Only the words of such a line are where they were; no record of a real
// dictionary is that long.
void TMemo::AddLine(std::u16string_view line, const std::vector<Mark>& marks, const ListedRecord* listed)
{
    auto mark = marks.begin();
    std::size_t pieceStart = 0;
    do {
        std::size_t pieceEnd = line.size();
        if (pieceEnd - pieceStart > LongestLine) {
            pieceEnd = pieceStart + LongestLine;
            // Only the piece's second half is looked through: a line without a space
            // would be looked through back to its start for every piece.
            const std::size_t half = pieceStart + LongestLine / 2;
            const std::size_t space = line.substr(half, pieceEnd - half).find_last_of(u" \t");
            if (space != std::u16string_view::npos)
                pieceEnd = half + space + 1;
            else if (QChar::isLowSurrogate(line[pieceEnd]))
                --pieceEnd; // a character beyond U+FFFF stays whole
        }
        // The marks in this piece, a mark across its end in both pieces.
        for (; mark != marks.end() && static_cast<std::size_t>(mark->start) < pieceEnd; ++mark) {
            const int start = std::max(mark->start, static_cast<int>(pieceStart));
            const int end = std::min(mark->start + mark->length, static_cast<int>(pieceEnd));
            FMarks.push_back({FCount, start - static_cast<int>(pieceStart), end - start});
            if (static_cast<std::size_t>(mark->start + mark->length) > pieceEnd) break;
        }
        // Each line names the record, and the part of its text that the line holds.
        if (listed && FListed.size() == static_cast<std::size_t>(FCount)) {
            const int start = std::max(listed->start, static_cast<int>(pieceStart));
            const int end = std::min(listed->start + listed->length, static_cast<int>(pieceEnd));
            FListed.push_back({listed->record, start - static_cast<int>(pieceStart), std::max(end - start, 0), listed->dictionary,
                listed->fingerprint});
        }
        ShowLine(line.substr(pieceStart, pieceEnd - pieceStart));
        pieceStart = pieceEnd;
    } while (pieceStart < line.size());
}

void TMemo::ShowLine(std::u16string_view line)
{
    ++FCount;
    if (FUpdating) {
        FGathered += line;
        FGathered += u'\n';
        return;
    }
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdU16String(std::u16string(line)) + QLatin1Char('\n'));
}

void TMemo::EndUpdate()
{
    if (--FUpdating > 0) return;
    setPlainText(QString::fromStdU16String(FGathered));
    FGathered.clear();
    MarkVisible();
}

QString TMemo::LineText(int i) const { return i >= 0 && i < Count() ? document()->findBlockByNumber(i).text() : QString(); }

std::optional<ListedRecord> TMemo::RecordOfLine(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= FListed.size()) return std::nullopt;
    return FListed[static_cast<std::size_t>(i)];
}

QString TMemo::SelText() const { return textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'); }

int CaretLine(const TMemo& Memo) { return Memo.document()->findBlock(Memo.textCursor().selectionStart()).blockNumber(); }

std::size_t CaretColumn(const TMemo& Memo)
{
    const int start = Memo.textCursor().selectionStart();
    return static_cast<std::size_t>(start - Memo.document()->findBlock(start).position());
}

// Where a line is wrapped, the caret after the last character of one line on screen
// and before the first of the next is one place, which is shown at the next line's
// start.
bool CaretStartsWrappedLine(const TMemo& Memo)
{
    const int start = Memo.textCursor().selectionStart();
    const QTextBlock block = Memo.document()->findBlock(start);
    const int column = start - block.position();
    const QTextLayout* layout = block.layout();
    if (column == 0 || !layout || layout->lineCount() < 2) return false;
    return layout->lineForTextPosition(column).textStart() == column;
}

// Only what is in view is marked: the lines in view, and of a line wider than the
// view the part that is seen. A quarter of a million marked lines, or a record of
// megabytes with a mark every few characters, would freeze the window; a screenful
// costs next to nothing.
void TMemo::MarkVisible()
{
    if (FUpdating) return; // the marks are of lines not shown yet
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat format;
    format.setBackground(HighlightColour(palette()));
    const qreal bottom = viewport()->height();
    auto mark = FMarks.begin();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && mark != FMarks.end(); block = block.next()) {
        const QRectF place = blockBoundingGeometry(block).translated(contentOffset());
        if (place.top() > bottom) break;
        const int line = block.blockNumber();
        mark = std::lower_bound(mark, FMarks.end(), line, [](const Mark& m, int number) { return m.line < number; });
        // The characters in view: the line's layout tells which lie at the view's edges.
        int first = 0, last = block.length();
        if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() == 1) {
            const QTextLine shown = layout->lineAt(0);
            first = shown.xToCursor(-place.left(), QTextLine::CursorOnCharacter);
            last = shown.xToCursor(-place.left() + viewport()->width(), QTextLine::CursorOnCharacter) + 1;
        }
        mark = std::lower_bound(mark, FMarks.end(), std::pair(line, first), [](const Mark& m, std::pair<int, int> from) {
            return m.line < from.first || (m.line == from.first && m.start + m.length <= from.second);
        });
        for (; mark != FMarks.end() && mark->line == line && mark->start <= last; ++mark) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + mark->start);
            cursor.setPosition(block.position() + mark->start + mark->length, QTextCursor::KeepAnchor);
            marks.append({cursor, format});
        }
    }
    FHitMarksShown = static_cast<int>(marks.size());
    // A kept word's line: its label and number, which stand before the record's text
    // (a long record's later pieces have none).
    QTextCharFormat kept;
    kept.setFontWeight(QFont::Bold);
    kept.setForeground(palette().link());
    auto keptLine = FKeptLines.begin();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && keptLine != FKeptLines.end(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(contentOffset()).top() > bottom) break;
        keptLine = std::lower_bound(keptLine, FKeptLines.end(), block.blockNumber());
        if (keptLine == FKeptLines.end() || *keptLine != block.blockNumber()) continue;
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + FListed[static_cast<std::size_t>(*keptLine)].start, QTextCursor::KeepAnchor);
        marks.append({cursor, kept});
    }
    setExtraSelections(marks);
}

// Each accent in view, small and raised, over the place after the reading.
void TMemo::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    if (FAccentMarks.empty()) return;
    QPainter painter(viewport());
    QFont small = font();
    small.setPixelSize(std::max(8, QFontInfo(font()).pixelSize() * 2 / 3));
    painter.setFont(small);
    painter.setPen(palette().link().color());
    const qreal bottom = viewport()->height();
    auto accent = FAccentMarks.begin();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && accent != FAccentMarks.end(); block = block.next()) {
        const QRectF place = blockBoundingGeometry(block).translated(contentOffset());
        if (place.top() > bottom) break;
        accent = std::lower_bound(accent, FAccentMarks.end(), block.blockNumber(),
            [](const std::array<int, 3>& mark, int line) { return mark[0] < line; });
        if (accent == FAccentMarks.end() || (*accent)[0] != block.blockNumber() || !block.layout()) continue;
        const QTextLine shown = block.layout()->lineForTextPosition((*accent)[1]);
        if (!shown.isValid()) continue;
        const qreal x = place.left() + shown.cursorToX((*accent)[1]);
        painter.drawText(QPointF(x, place.top() + shown.y() + QFontMetricsF(small).ascent()), QString::number((*accent)[2]));
    }
}

void TMemo::MarkKept(const std::function<bool(const ListedRecord&)>& kept)
{
    FKeptLines.clear();
    if (kept)
        for (std::size_t line = 0; line < FListed.size(); ++line)
            if (FListed[line].start > 0 && kept(FListed[line])) FKeptLines.push_back(static_cast<int>(line));
    MarkVisible();
}

std::vector<std::array<int, 3>> TMemo::Highlights() const
{
    std::vector<std::array<int, 3>> places;
    const QList<QTextEdit::ExtraSelection> shown = extraSelections();
    for (const QTextEdit::ExtraSelection& mark : shown.first(std::min<qsizetype>(FHitMarksShown, shown.size()))) {
        const QTextBlock block = document()->findBlock(mark.cursor.selectionStart());
        places.push_back({block.blockNumber(), mark.cursor.selectionStart() - block.position(),
            mark.cursor.selectionEnd() - mark.cursor.selectionStart()});
    }
    std::sort(places.begin(), places.end());
    return places;
}

void TMemo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    MarkVisible();
}

void TMemo::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) return QPlainTextEdit::wheelEvent(event);
    if (event->angleDelta().y() != 0) emit TextSizeStepped(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
}

std::size_t RecordFingerprint(std::string_view record) { return std::hash<std::string_view>{}(record); }
