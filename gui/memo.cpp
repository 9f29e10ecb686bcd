#include "gui/memo.h"

#include "core/dictionary/result_lines.h"
#include "core/encoding/euc_codec.h"

#include <algorithm>

#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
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

void AppendCodePoint(char32_t code, std::u16string& out)
{
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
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
}

void TMemo::Clear(std::string keyword)
{
    FKeyword = std::move(keyword);
    FCount = 0;
    FGathered.clear();
    FMarks.clear();
    FListed.clear();
    setExtraSelections({});
    if (!FUpdating) clear();
}

// The line is decoded character by character, so that each place the hit carries
// (bytes of the record) is found in the line's UTF-16 units as it goes by.
void TMemo::Take(const Hit& hit)
{
    const std::string euc = ResultLine(hit, FKeyword);
    const std::size_t recordStart = RecordNumberText(hit.record).size();
    std::u16string line;
    line.reserve(euc.size());
    auto span = hit.spans.begin();
    int markStart = -1;
    ListedRecord listed{hit.record, static_cast<int>(recordStart), -1};
    for (std::size_t pos = 0; pos <= euc.size();) {
        if (pos == recordStart + hit.text.size() && listed.length < 0)
            listed.length = static_cast<int>(line.size()) - listed.start;
        if (span != hit.spans.end() && markStart < 0 && pos == recordStart + span->start)
            markStart = static_cast<int>(line.size());
        if (span != hit.spans.end() && markStart >= 0 && pos == recordStart + span->start + span->length) {
            FMarks.push_back({FCount, markStart, static_cast<int>(line.size()) - markStart});
            markStart = -1;
            ++span;
            continue; // the next place may begin where this one ends
        }
        if (pos == euc.size()) break;
        const EucCharacter character = DecodeEucCharacter(euc, pos);
        AppendCodePoint(character.code, line);
        pos += character.length;
    }
    if (listed.length < 0) listed.length = static_cast<int>(line.size()) - listed.start;
    if (FListed.size() == static_cast<std::size_t>(FCount)) FListed.push_back(listed);
    AddLine(line);
}

void TMemo::End(std::int32_t count)
{
    const std::string separator(SeparatorLine());
    AddLine(std::u16string(separator.begin(), separator.end()));
    const std::string summary = SummaryLine(count);
    AddLine(std::u16string(summary.begin(), summary.end()));
    MarkVisible();
}

void TMemo::AddLine(std::u16string_view line)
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

// Only the lines in view are marked: a quarter of a million marked lines would freeze
// the window, and a screenful costs next to nothing.
void TMemo::MarkVisible()
{
    if (FUpdating) return; // the marks are of lines not shown yet
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat format;
    format.setBackground(HighlightColour(palette()));
    const qreal bottom = viewport()->height();
    auto mark = FMarks.begin();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && mark != FMarks.end(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(contentOffset()).top() > bottom) break;
        const int line = block.blockNumber();
        mark = std::lower_bound(mark, FMarks.end(), line, [](const Mark& m, int number) { return m.line < number; });
        for (; mark != FMarks.end() && mark->line == line; ++mark) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + mark->start);
            cursor.setPosition(block.position() + mark->start + mark->length, QTextCursor::KeepAnchor);
            marks.append({cursor, format});
        }
    }
    setExtraSelections(marks);
}

std::vector<std::array<int, 3>> TMemo::Highlights() const
{
    std::vector<std::array<int, 3>> places;
    for (const QTextEdit::ExtraSelection& mark : extraSelections()) {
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
