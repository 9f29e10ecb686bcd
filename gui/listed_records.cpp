/*
 * Takes dictionary records out of the memo's lines and reshapes them for other uses. The first two
 * functions copy records as they are displayed, EucOfEachCharacter prepares typed or shown text
 * for lookups in EUC, and WordOfRecord splits a raw EUC record into the UTF-8 fields of a
 * WordEntry.
 */
#include "gui/listed_records.h"

#include "core/encoding/euc_codec.h"
#include "core/search/record_fields.h"
#include "gui/memo.h"

#include <QTextBlock>

#include <algorithm>

std::optional<QString> RecordTextOfLine(const TMemo& memo, int line)
{
    const std::optional<ListedRecord> listed = memo.RecordOfLine(line);
    if (!listed) return std::nullopt;
    // The record may be only part of its line; start and length count within the line's text.
    return memo.LineText(line).mid(listed->start, listed->length);
}

QString SelectedRecordsText(const TMemo& memo)
{
    const QTextCursor cursor = memo.textCursor();
    // Without a selection both ends are the caret, so the caret's own line is taken.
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
        // A surrogate pair is converted as one character; a high surrogate at the very end counts
        // alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const std::u16string_view character(
            reinterpret_cast<const char16_t*>(text.utf16()) + i, static_cast<std::size_t>(length));
        // Converting one character at a time means that one without an EUC form is dropped by
        // itself and the rest is kept.
        if (const std::optional<std::string> converted = Utf16ToEuc(character)) euc += *converted;
        i += length;
    }
    return euc;
}

namespace {

// A record's glosses as it writes them, without the groups of tags before each ("(n)",
// "(2)", "(v5b,vi)"). A group with a space in it is words of the gloss, as in "(as
// small as a) cat's forehead", which a flashcard must not lose.
std::vector<std::string> Glosses(std::string_view record)
{
    std::vector<std::string> glosses;
    // Without a slash, find gives npos and min turns it into the size, so the rest is empty and
    // there are no glosses. Searching bytes is sound because EUC's multibyte characters contain no
    // ASCII bytes.
    std::string_view rest = record.substr(std::min(record.size(), record.find('/')));
    while (!rest.empty()) {
        // Here the rest begins with a slash on every turn. "/(n) cat/feline/" gives "cat" and
        // "feline"; the empty piece after the last slash is dropped below.
        rest.remove_prefix(1);
        std::string_view gloss = rest.substr(0, rest.find('/'));
        rest.remove_prefix(gloss.size());
        // Loops because groups can follow one another: "(n) (1) cat" loses both. An unclosed
        // bracket also ends the stripping.
        while (gloss.starts_with('(')) {
            const std::size_t close = gloss.find(')');
            if (close == std::string_view::npos || gloss.substr(0, close).find(' ') != std::string_view::npos) break;
            gloss.remove_prefix(close + 1);
            while (gloss.starts_with(' ')) gloss.remove_prefix(1);
        }
        if (!gloss.empty() && !gloss.starts_with("EntL")) glosses.push_back(EucToUtf8(gloss));
    }
    return glosses;
}

} // namespace

// Only the first headword and first reading are taken, and either stays empty when the record has
// none.
WordEntry WordOfRecord(std::string_view record, std::string dictionary, std::size_t number, std::string keyword, std::string date)
{
    RecordFields fields;
    fields.Parse(record);
    WordEntry word;
    if (!fields.headwords.empty()) word.headword = EucToUtf8(fields.headwords.front());
    if (!fields.readings.empty()) word.reading = EucToUtf8(fields.readings.front());
    word.glosses = Glosses(record);
    word.dictionary = std::move(dictionary);
    word.record = number;
    word.keyword = std::move(keyword);
    word.date = std::move(date);
    return word;
}
