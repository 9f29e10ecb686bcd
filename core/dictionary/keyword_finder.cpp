// Keyword search over EUC-JP text.
#include "core/dictionary/keyword_finder.h"

#include "core/encoding/euc_characters.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

KeywordFinder::KeywordFinder(std::string_view keyword, bool ignoreCase)
    : FIgnoreCase(ignoreCase), FKeyword(keyword), FFold(keyword.size(), '\0')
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

bool KeywordFinder::InnerBytesEqual(const char* candidate) const
{
    const std::size_t length = FKeyword.size();
    if (length <= 2) return true;
    if (!FIgnoreCase) return std::memcmp(candidate + 1, FKeyword.data() + 1, length - 2) == 0;
    for (std::size_t i = 1; i + 1 < length; ++i)
        if ((candidate[i] | FFold[i]) != FKeyword[i]) return false;
    return true;
}

// Byte search: candidates are the places where the first and the last byte of the
// keyword both fit, sixteen places at a time; only those are compared in full, and
// accept(pos) is asked about each full match in order, without leaving the loop.
template <typename Accept> std::size_t KeywordFinder::FindBytes(std::string_view text, std::size_t from, Accept accept) const
{
    const std::size_t length = FKeyword.size();
    if (length == 0) return from <= text.size() && accept(from) ? from : npos;
    if (text.size() < length || from > text.size() - length) return npos;
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    const char first = FKeyword[0], firstFold = FFold[0];
    const char last = FKeyword[length - 1], lastFold = FFold[length - 1];
    std::size_t i = from;
#ifdef __SSE2__
    const __m128i vFirst = _mm_set1_epi8(first), vFirstFold = _mm_set1_epi8(firstFold);
    const __m128i vLast = _mm_set1_epi8(last), vLastFold = _mm_set1_epi8(lastFold);
    for (; i + length - 1 + 16 <= size; i += 16) {
        const __m128i firsts = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), vFirstFold);
        const __m128i lasts = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + length - 1)), vLastFold);
        auto mask = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(firsts, vFirst), _mm_cmpeq_epi8(lasts, vLast))));
        while (mask != 0) {
            const std::size_t pos = i + static_cast<std::size_t>(__builtin_ctz(mask));
            if (InnerBytesEqual(bytes + pos) && accept(pos)) return pos;
            mask &= mask - 1;
        }
    }
#endif
    for (; i + length <= size; ++i)
        if ((bytes[i] | firstFold) == first && (bytes[i + length - 1] | lastFold) == last && InnerBytesEqual(bytes + i)
            && accept(i))
            return i;
    return npos;
}

std::size_t KeywordFinder::Find(std::string_view text, std::size_t from) const
{
    CharacterBoundaries boundaries(text);
    return FindBytes(text, from, [&](std::size_t pos) { return boundaries.IsWholeCharacters(pos, FKeyword.size()); });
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
        return pos + FKeyword.size() <= end && boundaries.IsWholeCharacters(pos - start, FKeyword.size());
    });
    return found == npos ? store.Count() : record;
}
