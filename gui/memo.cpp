#include "gui/memo.h"

#include "core/encoding/ansi_codepage.h"
#include "gui/ansi_text.h"

#include <algorithm>

#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QWheelEvent>

namespace {

QString AsciiFolded(QString text)
{
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() | 0x20);
    return text;
}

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
}

void TMemo::Clear()
{
    FLines.clear();
    FTerms.clear();
    setExtraSelections({});
    if (!FUpdating) clear();
}

void TMemo::Add(std::string_view line)
{
    FLines.emplace_back(line);
    if (FUpdating) return;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(FromAnsi(line) + QLatin1Char('\n'));
}

void TMemo::EndUpdate()
{
    if (--FUpdating > 0) return;
    std::size_t size = 0;
    for (const auto& line : FLines) size += line.size() + 1;
    std::u16string text;
    text.reserve(size);
    for (const auto& line : FLines) {
        AppendAnsiAsUtf16(line, text);
        text += u'\n';
    }
    setPlainText(QString::fromStdU16String(text));
}

std::string TMemo::LineText(int i) const { return i >= 0 && i < Count() ? FLines[static_cast<std::size_t>(i)] : std::string(); }

int TMemo::LineOf(int position) const { return document()->findBlock(position).blockNumber(); }

// Every character shown is one UTF-16 unit (code page 932 has nothing beyond the
// Basic Multilingual Plane), and each stands for the bytes that AnsiCharacterStarts
// tells.
std::size_t TMemo::ColumnOf(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const std::string line = LineText(block.blockNumber());
    const auto units = static_cast<std::size_t>(position - block.position());
    const std::vector<std::size_t> starts = AnsiCharacterStarts(line);
    return units < starts.size() ? starts[units] : line.size();
}

std::string TMemo::SelText() const
{
    const QTextCursor cursor = textCursor();
    const int firstLine = LineOf(cursor.selectionStart());
    const int lastLine = LineOf(cursor.selectionEnd());
    const std::size_t firstColumn = ColumnOf(cursor.selectionStart());
    const std::size_t lastColumn = ColumnOf(cursor.selectionEnd());
    if (firstLine == lastLine) return LineText(firstLine).substr(firstColumn, lastColumn - firstColumn);
    std::string text = LineText(firstLine).substr(firstColumn);
    for (int i = firstLine + 1; i < lastLine; ++i) text += '\n' + LineText(i);
    return text + '\n' + LineText(lastLine).substr(0, lastColumn);
}

int CaretLine(const TMemo& Memo) { return Memo.LineOf(Memo.textCursor().selectionStart()); }

std::size_t CaretColumn(const TMemo& Memo) { return Memo.ColumnOf(Memo.textCursor().selectionStart()); }

void TMemo::HighlightTerms(const QStringList& terms, bool ignoreCase)
{
    FFoldCase = ignoreCase;
    FTerms.clear();
    for (const QString& term : terms) {
        const QString folded = ignoreCase ? AsciiFolded(term) : term;
        if (!folded.isEmpty() && !FTerms.contains(folded)) FTerms << folded;
    }
    MarkVisible();
}

void TMemo::MarkVisible()
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat format;
    format.setBackground(HighlightColour(palette()));
    const qreal bottom = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && !FTerms.isEmpty(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(contentOffset()).top() > bottom) break;
        const QString line = FFoldCase ? AsciiFolded(block.text()) : block.text();
        if (!line.startsWith(u'[')) continue;
        const qsizetype recordStart = line.indexOf(QLatin1String("] "));
        if (recordStart < 0) continue;
        // The record only: not the note of a deinflected hit after it.
        const qsizetype note = line.lastIndexOf(QStringLiteral("  \u2190 "));
        const qsizetype recordEnd = note > recordStart ? note : line.size();
        std::vector<std::pair<qsizetype, qsizetype>> marked;
        for (const QString& term : FTerms) {
            for (qsizetype at = line.indexOf(term, recordStart + 2); at >= 0 && at + term.size() <= recordEnd;
                 at = line.indexOf(term, at + term.size())) {
                const qsizetype end = at + term.size();
                if (std::any_of(
                        marked.begin(), marked.end(), [&](const auto& mark) { return at < mark.second && mark.first < end; }))
                    continue;
                marked.emplace_back(at, end);
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + static_cast<int>(at));
                cursor.setPosition(block.position() + static_cast<int>(end), QTextCursor::KeepAnchor);
                marks.append({cursor, format});
            }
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
