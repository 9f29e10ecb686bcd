// The search over a file as it is read: records are the lines, numbered by the line
// ends before them, and a line that begins with Ctrl-Z ends the file. Only whole
// lines are searched; the unfinished line at the end of a piece waits for the next.
// Every byte is looked at a fixed number of times whatever the shape of the file:
// each piece is surveyed as it arrives, and a line longer than a piece grows the
// buffer by doubling, so that neither a file without line ends nor one of CRs costs
// more than its length.
#include "core/dictionary/file_scan.h"

#include "core/dictionary/keyword_finder.h"
#include "core/dictionary/large_array.h"
#include "core/dictionary/owned_hit.h"
#include "core/dictionary/term_marker.h"
#include "core/os/regular_file.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char CtrlZ = 0x1A;

#ifdef __SSE2__
// The sum of sixteen byte lanes.
std::size_t SumLanes(__m128i lanes)
{
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}
#endif

// Line ends in [begin, end), sixteen bytes at a time: each lane counts its matches
// (a match is -1, so subtracting adds one) for up to 255 blocks, then the lanes are
// summed. Every piece read is counted, so this runs at the speed of memory.
std::size_t CountLineEnds(const char* begin, const char* end)
{
    std::size_t count = 0;
    const char* p = begin;
#ifdef __SSE2__
    const __m128i lineEnd = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i lanes = _mm_setzero_si128();
        for (int blocks = 0; blocks < 255 && end - p >= 16; ++blocks, p += 16)
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lineEnd));
        count += SumLanes(lanes);
    }
#endif
    for (; p < end; ++p) count += *p == '\n';
    return count;
}

// What one pass over bytes just read finds: whether a CR is among them, where a line
// that begins with Ctrl-Z cuts them, and how many line ends come before that.
struct Survey {
    bool carriageReturn = false;
    std::size_t end = 0;
    std::size_t lineEnds = 0;
};

// Line ends are counted sixteen bytes at a time as CountLineEnds counts them; CR and
// Ctrl-Z are rare, so only a block that holds one is looked at byte by byte.
// atLineStart tells whether the first byte begins a line.
Survey SurveyLines(std::string_view lines, bool atLineStart)
{
    Survey survey{false, lines.size(), 0};
    const char* const begin = lines.data();
    std::size_t i = 0;
    // One byte; true when the survey ends there.
    const auto look = [&](std::size_t k) {
        if (begin[k] == '\r') survey.carriageReturn = true;
        if (begin[k] == CtrlZ && (k == 0 ? atLineStart : begin[k - 1] == '\n')) survey.end = k;
        survey.lineEnds += begin[k] == '\n' && survey.end == lines.size();
        return survey.carriageReturn || survey.end < lines.size();
    };
#ifdef __SSE2__
    const __m128i lineEnd = _mm_set1_epi8('\n'), carriageReturn = _mm_set1_epi8('\r'), ctrlZ = _mm_set1_epi8(CtrlZ);
    while (lines.size() - i >= 16) {
        __m128i lanes = _mm_setzero_si128();
        bool rare = false;
        for (int blocks = 0; blocks < 255 && lines.size() - i >= 16 && !rare; ++blocks) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
            rare = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, ctrlZ))) != 0;
            if (rare) break;
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lineEnd));
            i += 16;
        }
        survey.lineEnds += SumLanes(lanes);
        if (!rare) continue;
        for (const std::size_t blockEnd = i + 16; i < blockEnd; ++i)
            if (look(i)) return survey;
    }
#endif
    for (; i < lines.size(); ++i)
        if (look(i)) return survey;
    return survey;
}

// The search over whole lines, the first of them record firstRecord. Its hits are
// kept until the whole file has been seen to hold no CR.
class LineSearch {
public:
    LineSearch(std::string_view keyword, bool ignoreCase, std::int32_t limit, const RecordFilter& filter)
        : FFinder(keyword, ignoreCase),
          FMarker({std::string(keyword)}, ignoreCase),
          FLength(keyword.size()),
          FLimit(limit),
          FFilter(filter)
    {}

    bool Full() const { return FFull; }
    std::int32_t Hits() const { return static_cast<std::int32_t>(FHits.size()); }

    void Search(std::string_view lines, std::size_t firstRecord)
    {
        std::size_t record = firstRecord;
        std::size_t counted = 0; // line ends before this position are in record
        std::size_t fromLine = 0; // where the line that holds from begins
        for (std::size_t from = 0; from <= lines.size() && !FFull;) {
            const std::size_t pos = FFinder.Find(lines, from);
            if (pos == KeywordFinder::npos) break;
            // The line's start is looked for back to from only: what lies before was
            // passed already.
            const void* lastEnd = ::memrchr(lines.data() + from, '\n', pos - from);
            const std::size_t lineStart = lastEnd ? static_cast<const char*>(lastEnd) - lines.data() + 1 : fromLine;
            const std::size_t lineEnd = std::min(lines.find('\n', pos), lines.size());
            if (pos + FLength > lineEnd) { // a run across a line end is in no record
                from = pos + 1;
                fromLine = lineStart;
                continue;
            }
            from = fromLine = lineEnd + 1;
            const std::string_view line = lines.substr(lineStart, lineEnd - lineStart);
            if (!FFilter.Keeps(line)) continue;
            record += CountLineEnds(lines.data() + counted, lines.data() + pos);
            counted = pos;
            FMarker.Mark(line, FSpans);
            FHits.emplace_back(Hit{.record = record, .text = line, .tier = FFilter.tier, .spans = FSpans});
            FFull = Hits() >= FLimit;
        }
    }

    void GiveTo(HitSink& sink) const
    {
        for (const OwnedHit& hit : FHits) sink.Take(hit);
        sink.End(Hits());
    }

private:
    const KeywordFinder FFinder;
    const TermMarker FMarker;
    const std::size_t FLength;
    const std::int32_t FLimit;
    const RecordFilter& FFilter;
    std::vector<MatchSpan> FSpans; // of the line being kept
    std::vector<OwnedHit> FHits;
    bool FFull = false;
};

// Bytes read from a file: a small block used again and again stays in the cache,
// where the search finds it; a copy of the whole file would first have to be
// faulted in and cleared page by page. A line longer than the block moves to
// LargeMemory, which doubles in place (no copy) and is taken in huge pages. The
// unfinished line lies from Start(), and what was read after it up to Filled().
class Piece {
public:
    explicit Piece(std::size_t pieceBytes)
        : FPieceBytes(std::max<std::size_t>(pieceBytes, 1)),
          FSmall(std::make_unique_for_overwrite<char[]>(FPieceBytes)),
          FData(FSmall.get()),
          FSize(FPieceBytes)
    {}

    char* Data() const { return FData; }
    std::size_t Start() const { return FStart; }
    std::size_t Filled() const { return FFilled; }
    /// The bytes before at are searched: the unfinished line begins there.
    void Consume(std::size_t at) { FStart = at; }

    /// Reads at most a piece into the free end and returns the bytes read: none at the
    /// end of the file. fileLeft is what the file is still thought to hold, so that a
    /// long line takes no more memory than it needs.
    std::string_view Read(const RegularFile& file, const std::string& fileName, std::size_t fileLeft)
    {
        MakeRoom(fileLeft);
        for (;;) {
            const ssize_t got = SystemCalls.read(file.Descriptor(), FData + FFilled, std::min(FSize - FFilled, FPieceBytes));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw std::runtime_error("Cannot read \"" + fileName + "\": " + std::strerror(errno));
            FFilled += static_cast<std::size_t>(got);
            return {FData + FFilled - got, static_cast<std::size_t>(got)};
        }
    }

private:
    // Room for at least half a piece. The unfinished line moves to the front when it
    // is no longer than what was searched before it since the last move, so moves cost
    // no more than the search; else the buffer grows to twice its size (or to all the
    // file still holds, when that is near), so a line is moved a few times in all, not
    // once a piece.
    void MakeRoom(std::size_t fileLeft)
    {
        const std::size_t room = std::max<std::size_t>(FPieceBytes / 2, 1);
        if (FSize - FFilled >= room) return;
        const std::size_t tail = FFilled - FStart;
        if (tail > FStart || FSize - tail < room) {
            const std::size_t rest = tail + fileLeft + FPieceBytes;
            const std::size_t size = rest <= 4 * FSize ? rest : std::max(tail + FPieceBytes, 2 * FSize);
            const bool small = FLarge.Size() == 0;
            FLarge.Grow(size);
            FLarge.Take(size);
            FData = static_cast<char*>(FLarge.Data());
            if (small) std::memcpy(FData, FSmall.get() + FStart, tail);
            if (small) FStart = 0;
            FSize = FLarge.Size();
        }
        std::memmove(FData, FData + FStart, tail);
        FStart = 0;
        FFilled = tail;
    }

    const std::size_t FPieceBytes;
    std::unique_ptr<char[]> FSmall;
    LargeMemory FLarge;
    char* FData;
    std::size_t FSize;
    std::size_t FStart = 0;
    std::size_t FFilled = 0;
};

} // namespace

std::optional<std::int32_t> ScanDictionaryFile(std::string_view Keyword, const std::string& fileName, bool IgnoreCase,
    std::int32_t LimitCount, HitSink& sink, const RecordFilter& filter, std::size_t pieceBytes)
{
    const RegularFile file(fileName);
    if (file.Size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::range_error("Range check error: \"" + fileName + "\" is 2 GiB or larger");
    if (Keyword.empty()) return 0; // as the store's search: nothing at all
    LineSearch search(Keyword, IgnoreCase, LimitCount, filter);

    Piece buffer(pieceBytes);
    std::size_t record = 0; // the record that the unfinished line begins
    std::size_t read = 0; // bytes read from the file
    bool atLineStart = true; // the next byte read begins a line
    bool more = true;
    bool ended = false; // a Ctrl-Z line, or record 0 alone for a limit of 0 or less
    while (more && !ended && !search.Full()) {
        // Only the bytes just read are surveyed: a CR among them leaves the file to
        // the store at once, however long the line it is in.
        const std::string_view fresh = buffer.Read(file, fileName, file.Size() > read ? file.Size() - read : 0);
        const std::size_t before = buffer.Filled() - fresh.size();
        read += fresh.size();
        more = !fresh.empty();
        const Survey survey = SurveyLines(fresh, atLineStart);
        if (survey.carriageReturn) return std::nullopt;
        if (!fresh.empty()) atLineStart = fresh.back() == '\n';
        // Whole lines only, until the end of the file gives the last line too; the
        // unfinished line before the bytes just read holds no line end.
        std::size_t linesEnd = buffer.Filled();
        if (survey.end < fresh.size()) {
            linesEnd = before + survey.end;
            ended = true;
        } else if (more) {
            const void* lastEnd = ::memrchr(fresh.data(), '\n', fresh.size());
            linesEnd = lastEnd ? static_cast<const char*>(lastEnd) - buffer.Data() + 1 : buffer.Start();
        }
        std::string_view lines(buffer.Data() + buffer.Start(), linesEnd - buffer.Start());
        if (LimitCount <= 0 && (lines.find('\n') != std::string_view::npos || !more)) {
            lines = lines.substr(0, std::min(lines.find('\n'), lines.size()));
            ended = true;
        }
        search.Search(lines, record);
        record += survey.lineEnds;
        buffer.Consume(linesEnd);
    }
    search.GiveTo(sink);
    return search.Hits();
}
