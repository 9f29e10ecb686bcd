#pragma once
// Finds an EUC-JP keyword in EUC-JP text, as whole characters, with or without
// letter case. Ignoring case folds only the ASCII letters, which in EUC-JP are always
// characters of their own, so nothing else is touched and no folded copy of the text
// is needed.

#include "core/dictionary/record_store.h"
#include "core/encoding/euc_characters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

class KeywordFinder {
public:
    KeywordFinder(std::string_view keyword, bool ignoreCase);

    /// First position at or after from where the keyword occurs as whole characters
    /// in text; npos when it does not.
    std::size_t Find(std::string_view text, std::size_t from = 0) const;
    /// Whether the keyword's bytes stand at pos of text (either case of a letter when
    /// case does not count), whatever the characters around them.
    bool At(std::string_view text, std::size_t pos) const
    {
        const std::size_t length = FKeyword.size();
        if (length == 0 || pos + length > text.size()) return false;
        return (text[pos] | FFold[0]) == FKeyword[0] && (text[pos + length - 1] | FFold[length - 1]) == FKeyword[length - 1]
            && InnerBytesEqual(text.data() + pos);
    }
    /// Calls found(pos) for every position, in order, where the keyword occurs as
    /// whole characters in text, overlapping places too; found returns false to stop.
    /// One pass, however many places there are and however long the text is.
    template <typename Found> void ForEachIn(std::string_view text, Found found) const;
    /// First record at or after fromRecord that holds the keyword; store.Count() when
    /// none does. One pass over the store's buffer, not one search per record.
    std::size_t NextRecord(const RecordStore& store, std::size_t fromRecord) const;
    /// Calls visit(record, pos) for every place in the store's records where the
    /// keyword occurs as whole characters (pos counts from the record's start), in
    /// order; visit returns false to skip the rest of its record. Only the records from
    /// first up to (not with) end are looked at: one part of the store, searched apart
    /// from the rest.
    template <typename Visit>
    void ForEachMatch(const RecordStore& store, Visit visit, std::size_t first = 0, std::size_t end = npos) const;

    static constexpr std::size_t npos = std::string_view::npos;

private:
    // Where the search stands in a store's buffer: the record that holds the last
    // match looked at, and that record's character boundaries.
    struct Cursor {
        Cursor(const RecordStore& records, std::size_t first);
        /// Moves on to the record that holds pos, which lies beyond the current one.
        void MoveTo(std::size_t pos);

        const RecordStore& store;
        std::size_t record;
        std::size_t start;
        std::size_t end;
        CharacterBoundaries boundaries;
    };
    /// Whether the match at pos of the store's buffer is whole characters within one
    /// record; moves cursor to that record. The buffer has no separators: a run of
    /// bytes may span two records.
    bool InRecord(Cursor& cursor, std::size_t pos) const;

    template <typename Accept> std::size_t FindBytes(std::string_view text, std::size_t from, Accept accept) const;
    /// FindBytes over the store's buffer up to the byte before until, in the blocks its
    /// filter says may hold the keyword when it has one.
    template <typename Accept>
    std::size_t FindInStore(const RecordStore& store, std::size_t from, Accept accept, std::size_t until = npos) const;
#ifdef __x86_64__
    /// FindBytes thirty-two places at a time, on processors that can; leaves at in the
    /// place where the caller goes on when nothing was accepted.
    template <typename Accept>
    __attribute__((target("avx2"))) std::size_t FindBytesAvx2(
        const char* bytes, std::size_t size, std::size_t& at, Accept& accept) const;
    /// Whether the processor runs AVX2.
    static bool HasAvx2();
#endif
    bool InnerBytesEqual(const char* candidate) const
    {
        const std::size_t length = FKeyword.size();
        if (length <= 2) return true;
        if (!FIgnoreCase) return std::memcmp(candidate + 1, FKeyword.data() + 1, length - 2) == 0;
        for (std::size_t i = 1; i + 1 < length; ++i)
            if ((candidate[i] | FFold[i]) != FKeyword[i]) return false;
        return true;
    }

    bool FIgnoreCase;
    std::string FKeyword; // ASCII letters in lower case when ignoring case
    std::string FFold; // 0x20 under each ASCII letter when ignoring case, else 0
    bool FAsciiEnds; // every match is whole characters
    BlockFilter::Mask FBlockMask; // the pairs a block of a store must hold
    bool FEveryBlock; // no pair: every block may hold the keyword
};

#ifdef __x86_64__
template <typename Accept>
__attribute__((target("avx2"))) std::size_t KeywordFinder::FindBytesAvx2(
    const char* bytes, std::size_t size, std::size_t& at, Accept& accept) const
{
    const std::size_t length = FKeyword.size();
    const __m256i vFirst = _mm256_set1_epi8(FKeyword[0]), vFirstFold = _mm256_set1_epi8(FFold[0]);
    const __m256i vLast = _mm256_set1_epi8(FKeyword[length - 1]), vLastFold = _mm256_set1_epi8(FFold[length - 1]);
    for (; at + length - 1 + 32 <= size; at += 32) {
        const __m256i firsts = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at)), vFirstFold);
        const __m256i lasts
            = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + length - 1)), vLastFold);
        auto mask = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(firsts, vFirst), _mm256_cmpeq_epi8(lasts, vLast))));
        while (mask != 0) {
            const std::size_t pos = at + static_cast<std::size_t>(__builtin_ctz(mask));
            if (InnerBytesEqual(bytes + pos) && accept(pos)) return pos;
            mask &= mask - 1;
        }
    }
    return npos;
}
#endif

// Byte search: candidates are the places where the first and the last byte of the
// keyword both fit, sixteen places at a time (thirty-two where the processor can: a
// pass over the whole store is most of a ranked search's time); only those are
// compared in full, and accept(pos) is asked about each full match in order, without
// leaving the loop.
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
#ifdef __x86_64__
    if (HasAvx2())
        if (const std::size_t pos = FindBytesAvx2(bytes, size, i, accept); pos != npos) return pos;
#endif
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

template <typename Accept>
std::size_t KeywordFinder::FindInStore(const RecordStore& store, std::size_t from, Accept accept, std::size_t until) const
{
    const std::string_view bytes = store.Bytes().substr(0, until);
    const BlockFilter* filter = store.Filter();
    if (!filter || FEveryBlock) return FindBytes(bytes, from, accept);
    // A run of blocks that may hold the keyword is searched as one text, up to where
    // a match that starts in its last block ends. The run is taken a few blocks at a
    // time, twice as many each time: the search ends at its first match, and a search
    // for each match must not walk to the end of a run that may be the whole store.
    std::size_t blocks = 1;
    for (std::size_t block = filter->NextCandidate(from / BlockFilter::BlockSize, FBlockMask);
         block < filter->Blocks() && block * BlockFilter::BlockSize < bytes.size();) {
        std::size_t after = block + 1;
        while (after < filter->Blocks() && after - block < blocks && filter->MayHold(after, FBlockMask)) ++after;
        const std::size_t end = std::min(after * BlockFilter::BlockSize + FKeyword.size() - 1, bytes.size());
        const std::size_t pos = FindBytes(bytes.substr(0, end), std::max(from, block * BlockFilter::BlockSize), accept);
        if (pos != npos) return pos;
        blocks *= 2;
        block = filter->NextCandidate(after, FBlockMask);
    }
    return npos;
}

template <typename Found> void KeywordFinder::ForEachIn(std::string_view text, Found found) const
{
    if (FKeyword.empty()) return;
    // One set of boundaries for the whole text: positions only move forward.
    CharacterBoundaries boundaries(text);
    const auto whole = [&](std::size_t pos) { return FAsciiEnds || boundaries.IsWholeCharacters(pos, FKeyword.size()); };
    for (std::size_t pos = FindBytes(text, 0, whole); pos != npos && found(pos); pos = FindBytes(text, pos + 1, whole)) {}
}

template <typename Visit>
void KeywordFinder::ForEachMatch(const RecordStore& store, Visit visit, std::size_t first, std::size_t end) const
{
    end = std::min(end, store.Count());
    if (FKeyword.empty() || first >= end) return;
    Cursor cursor(store, first);
    // A match lies within one record, so the bytes of the records looked at are all
    // there is to search.
    const std::size_t until = store.OffsetOf(end);
    // A record that visit has done with is left at once: the search starts again
    // after it rather than stepping through the rest of its matches.
    for (std::size_t from = cursor.start; from < until;) {
        const std::size_t pos = FindInStore(
            store, from, [&](std::size_t at) { return InRecord(cursor, at); }, until);
        if (pos == npos) return;
        from = visit(cursor.record, pos - cursor.start) ? pos + 1 : cursor.end;
    }
}
