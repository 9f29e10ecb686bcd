// The search over a file's bytes: records are the lines, numbered by the line ends
// before them, and a line that begins with Ctrl-Z ends the file.
#include "core/dictionary/text_scan.h"

#include "core/dictionary/keyword_finder.h"
#include "core/encoding/jeuc.h"

#include <cstring>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char CtrlZ = 0x1A;

// The bytes the records come from: all of them, or those before a line that begins
// with Ctrl-Z.
std::string_view RecordText(std::string_view text)
{
    // Ctrl-Z is rare: look for it, then see whether it begins a line.
    for (const char* z = text.data(); (z = static_cast<const char*>(std::memchr(z, CtrlZ, text.data() + text.size() - z))); ++z)
        if (z == text.data() || z[-1] == '\n') return text.substr(0, static_cast<std::size_t>(z - text.data()));
    return text;
}

// Line ends in [begin, end), sixteen bytes at a time.
std::size_t CountLineEnds(const char* begin, const char* end)
{
    std::size_t count = 0;
    const char* p = begin;
#ifdef __SSE2__
    const __m128i lineEnd = _mm_set1_epi8('\n');
    for (; p + 16 <= end; p += 16) {
        const auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lineEnd)));
        count += static_cast<std::size_t>(__builtin_popcount(mask));
    }
#endif
    for (; p < end; ++p) count += *p == '\n';
    return count;
}

} // namespace

std::optional<std::int32_t> ScanDictionaryText(
    std::string_view Keyword, std::string_view text, bool IgnoreCase, std::int32_t LimitCount, OutputLines& Lines)
{
    if (std::memchr(text.data(), '\r', text.size())) return std::nullopt;
    text = RecordText(text);
    Lines.Clear();
    const std::string E = SjisToEuc(TrimControlBytes(Keyword));
    if (E.empty()) return 0;
    const KeywordFinder finder(E, IgnoreCase);

    // As in the store, a limit of 0 or less leaves record 0 alone to be tested.
    const std::string_view searched = LimitCount <= 0 ? text.substr(0, text.find('\n')) : text;
    std::int32_t hits = 0;
    std::size_t record = 0;
    std::size_t counted = 0; // line ends before this position are in record
    for (std::size_t from = 0; from <= searched.size();) {
        const std::size_t pos = finder.Find(searched, from);
        if (pos == KeywordFinder::npos) break;
        const std::size_t lineEnd = std::min(searched.find('\n', pos), searched.size());
        if (pos + E.size() > lineEnd) { // a run across a line end is in no record
            from = pos + 1;
            continue;
        }
        record += CountLineEnds(searched.data() + counted, searched.data() + pos);
        counted = pos;
        const std::size_t lineStart = pos == 0 ? 0 : searched.rfind('\n', pos - 1) + 1;
        AddResultLine(Lines, record, searched.substr(lineStart, lineEnd - lineStart));
        if (++hits >= LimitCount) break;
        from = lineEnd + 1;
    }
    AddSummary(Lines, hits);
    return hits;
}
