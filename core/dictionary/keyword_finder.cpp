// Keyword search over EUC-JP text.
#include "core/dictionary/keyword_finder.h"

#include "core/encoding/euc_characters.h"

#include <cstring>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

KeywordFinder::KeywordFinder(std::string_view keyword, bool ignoreCase)
    : FIgnoreCase(ignoreCase),
      FKeyword(keyword),
      FFold(keyword.size(), '\0'),
      // Bytes below 0x80 are characters of their own in EUC-JP, never a part of one.
      FAsciiEnds(!keyword.empty() && static_cast<unsigned char>(keyword.front()) < 0x80
          && static_cast<unsigned char>(keyword.back()) < 0x80)
{
    if (!ignoreCase) return;
    // A byte b matches a folded keyword byte k when (b | fold) == k: for a letter that
    // admits exactly its two cases.
    for (std::size_t i = 0; i < FKeyword.size(); ++i) {
        if (!IsAsciiLetter(FKeyword[i])) continue;
        FFold[i] = 0x20;
        FKeyword[i] = static_cast<char>(FKeyword[i] | 0x20);
    }
}

std::size_t KeywordFinder::Find(std::string_view text, std::size_t from) const
{
    CharacterBoundaries boundaries(text);
    return FindBytes(
        text, from, [&](std::size_t pos) { return FAsciiEnds || boundaries.IsWholeCharacters(pos, FKeyword.size()); });
}

std::size_t KeywordFinder::NextRecord(const RecordStore& store, std::size_t fromRecord) const
{
    if (fromRecord >= store.Count()) return store.Count();
    if (FKeyword.empty()) return fromRecord;
    const std::string_view bytes = store.Bytes();
    std::size_t record = fromRecord;
    std::size_t start = store.OffsetOf(record);
    std::size_t end = store.OffsetOf(record + 1);
    CharacterBoundaries boundaries(bytes.substr(start, end - start));
    const std::size_t found = FindBytes(bytes, start, [&](std::size_t pos) {
        if (pos >= end) {
            record = store.RecordAt(pos, record);
            start = store.OffsetOf(record);
            end = store.OffsetOf(record + 1);
            boundaries = CharacterBoundaries(bytes.substr(start, end - start));
        }
        // The buffer has no separators: a run of bytes may span two records.
        return pos + FKeyword.size() <= end && (FAsciiEnds || boundaries.IsWholeCharacters(pos - start, FKeyword.size()));
    });
    return found == npos ? store.Count() : record;
}

std::size_t KeywordFinder::CountRecords(const RecordStore& store) const
{
    std::size_t count = 0;
    ForEachMatch(store, [&](std::size_t, std::size_t) {
        ++count;
        return false;
    });
    return count;
}
