#include "gui/memo.h"

#include "core/encoding/ansi_codepage.h"
#include "gui/ansi_text.h"

#include <QTextBlock>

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
}

void TMemo::Clear()
{
    FLines.clear();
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
