// Keyword search over EUC-JP text.
#include "core/dictionary/keyword_finder.h"

#include "core/encoding/euc_characters.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

#ifdef __x86_64__
bool KeywordFinder::HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

KeywordFinder::KeywordFinder(std::string_view keyword, bool ignoreCase)
    : FIgnoreCase(ignoreCase),
      FKeyword(keyword),
      FFold(keyword.size(), '\0'),
      // Bytes below 0x80 are characters of their own in EUC-JP, never a part of one.
      FAsciiEnds(!keyword.empty() && static_cast<unsigned char>(keyword.front()) < 0x80
          && static_cast<unsigned char>(keyword.back()) < 0x80),
      FBlockMask(BlockFilter::MaskOf(keyword)),
      FEveryBlock(FBlockMask == BlockFilter::Mask{})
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

KeywordFinder::Cursor::Cursor(const RecordStore& records, std::size_t first)
    : store(records),
      record(first),
      start(records.OffsetOf(first)),
      end(records.EndOf(first)),
      boundaries(records.Bytes().substr(start, end - start))
{}

void KeywordFinder::Cursor::MoveTo(std::size_t pos)
{
    // Matches are often in the next record: look there before searching. Never past
    // the last record, even where the offsets of a changed file say so.
    record = pos < store.OffsetOf(std::min(record + 2, store.Count())) ? std::min(record + 1, store.Count() - 1)
                                                                       : store.RecordAt(pos, record);
    start = store.OffsetOf(record);
    end = store.EndOf(record);
    boundaries = CharacterBoundaries(store.Bytes().substr(start, end - start));
}

bool KeywordFinder::InRecord(Cursor& cursor, std::size_t pos) const
{
    if (pos >= cursor.end) cursor.MoveTo(pos);
    return pos >= cursor.start && pos + FKeyword.size() <= cursor.end
        && (FAsciiEnds || cursor.boundaries.IsWholeCharacters(pos - cursor.start, FKeyword.size()));
}

std::size_t KeywordFinder::NextRecord(const RecordStore& store, std::size_t fromRecord) const
{
    if (fromRecord >= store.Count()) return store.Count();
    if (FKeyword.empty()) return fromRecord;
    Cursor cursor(store, fromRecord);
    const std::size_t found = FindInStore(store, cursor.start, [&](std::size_t pos) { return InRecord(cursor, pos); });
    return found == npos ? store.Count() : cursor.record;
}
