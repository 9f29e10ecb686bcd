/*
 * Cuts records out of the memo's lines by the start and length it reports for each, for one line
 * or line by line over a selection, and separately turns UTF-16 text into EUC-JP.
 */
#include "gui/listed_records.h"

#include "core/encoding/euc_codec.h"
#include "gui/memo.h"

#include <QTextBlock>

#include <algorithm>

std::optional<QString> RecordTextOfLine(const TMemo& memo, int line)
{
    const std::optional<ListedRecord> listed = memo.RecordOfLine(line);
    if (!listed) return std::nullopt;
    return memo.LineText(line).mid(listed->start, listed->length);
}

QString SelectedRecordsText(const TMemo& memo)
{
    const QTextCursor cursor = memo.textCursor();
    const int first = memo.document()->findBlock(cursor.selectionStart()).blockNumber();
    const QTextBlock lastBlock = memo.document()->findBlock(cursor.selectionEnd());
    // A selection that ends at the start of a line does not take that line.
    const bool endsBeforeLine = cursor.hasSelection() && cursor.selectionEnd() == lastBlock.position();
    const int last = lastBlock.blockNumber() - (endsBeforeLine ? 1 : 0);
    QStringList records;
    for (int line = first; line <= last; ++line)
        if (const std::optional<QString> record = RecordTextOfLine(memo, line)) records << *record;
    return records.join(u'\n');
}

std::string EucOfEachCharacter(const QString& text)
{
    std::string euc;
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate takes the next unit with it; as the last unit it goes alone, so the
        // view stays inside the text.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const std::u16string_view character(
            reinterpret_cast<const char16_t*>(text.utf16()) + i, static_cast<std::size_t>(length));
        if (const std::optional<std::string> converted = Utf16ToEuc(character)) euc += *converted;
        i += length;
    }
    return euc;
}
