// Cutting a text file's bytes into records in one pass, in place.
#include "core/dictionary/record_cutter.h"

#include "core/os/mapped_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr char CtrlZ = 0x1A;

// Where a cut of LF-only lines stands: the next offset goes to out, count records are
// cut, the next line begins at at, and the LFs before scanned are cut.
struct LfCut {
    std::uint32_t* out;
    std::size_t count;
    std::size_t at;
    std::size_t scanned;
};

#if defined(__x86_64__)
// Cuts the lines of data whose LFs lie in [cut.scanned, to), 64 bytes at a time, in a
// part of a file without CRs whose lines so far all end in LF alone: the record that
// ends at the LF at pos has then been preceded by one LF for each record before it,
// and so ends at pos - count in the records packed. It stops after a line whose next
// begins with Ctrl-Z, and where 64 bytes no longer fit. A dictionary's lines are
// short: a call of memchr for each cost more than the search itself. The state lives
// in locals, which the stores of the offsets cannot alias.
__attribute__((target("avx2"))) LfCut CutLfAvx2(const char* data, std::size_t to, LfCut cut)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    std::uint32_t* out = cut.out;
    std::size_t count = cut.count, from = cut.scanned;
    bool ended = false;
    for (; !ended && from + 64 <= to; from += 64) {
        const auto low = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from)), lf)));
        const auto high = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from + 32)), lf)));
        for (std::uint64_t mask = std::uint64_t{high} << 32 | low; mask != 0; mask &= mask - 1) {
            const std::size_t pos = from + static_cast<std::size_t>(__builtin_ctzll(mask));
            *out++ = static_cast<std::uint32_t>(pos - count++);
            if (pos + 1 < to && data[pos + 1] == CtrlZ) {
                from = pos + 1 - 64; // the loop's step lands on the Ctrl-Z line
                ended = true;
                break;
            }
        }
    }
    const std::size_t at = out == cut.out ? cut.at : out[-1] + count;
    return {out, count, at, std::max(from, at)};
}
#endif

} // namespace

RecordCutter::RecordCutter(RecordStore& store, std::size_t sizeHint) : FStore(store)
{
    FStore.Clear();
    FStore.OwnOffsets();
    FStore.FBytes.Reserve(sizeHint + 1); // the read that finds the end needs room too
}

RecordCutter::RecordCutter(RecordStore& store, std::shared_ptr<const MappedFile> file)
    : FStore(store), FMapped(std::move(file)), FViewing(true)
{
    FStore.Clear();
    FStore.OwnOffsets();
    FMappedBytes = reinterpret_cast<const char*>(FMapped->Bytes().data());
    FMappedSize = FMapped->Bytes().size();
    FText = FMappedBytes;
}

std::span<char> RecordCutter::Space(std::size_t bytes)
{
    LargeArray<char>& buffer = FStore.FBytes;
    const std::size_t needed = FRead + bytes;
    if (needed > buffer.Capacity()) buffer.Reserve(std::max(needed, 2 * buffer.Capacity()));
    buffer.Resize(needed);
    FText = FData = buffer.Data();
    return {FData + FRead, bytes};
}

bool RecordCutter::Take(std::size_t got)
{
    const std::size_t before = FRead;
    FRead += got;
    FStore.FBytes.Resize(FRead);
    return CutTaken(before);
}

bool RecordCutter::TakeMapped(std::size_t got)
{
    if (!FViewing) {
        std::memcpy(Space(got).data(), FMappedBytes + FRead, got);
        return Take(got);
    }
    const std::size_t before = FRead;
    FRead += got;
    return CutTaken(before);
}

// Cuts the lines that the bytes taken since before complete.
bool RecordCutter::CutTaken(std::size_t before)
{
    if (FNextCr == before) FCrKnown = false; // none was among the bytes before: look again
    while (!FEnded && FLineStart < FRead) {
        // Lines with LF alone, as a dictionary's are: nothing to do but find each LF,
        // up to a CR or a Ctrl-Z.
        if (FLayout == Layout::LineEnds && FGap == 1) CutLfLines();
        if (FLineStart == FRead) break;
        if (FText[FLineStart] == CtrlZ) {
            FEnded = true;
            break;
        }
        const void* const lf = std::memchr(FText + FScanned, '\n', FRead - FScanned);
        if (!lf) {
            FScanned = FRead;
            break;
        }
        if (!FCrKnown) FindCr(FLineStart);
        Cut(FLineStart, static_cast<std::size_t>(static_cast<const char*>(lf) - FText));
    }
    return !FEnded;
}

void RecordCutter::CutLfLines()
{
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    // The packed offsets of a file within 4 GiB cannot overflow.
    if (!avx2 || FRead > std::numeric_limits<std::uint32_t>::max() || FText[FLineStart] == CtrlZ) return;
    if (!FCrKnown) FindCr(FLineStart);
    const std::size_t to = std::min(FRead, FNextCr);
    if (FScanned + 64 > to) return;
    LargeArray<std::uint32_t>& offsets = FStore.FOffsets;
    const std::size_t had = offsets.Size();
    offsets.Resize(had + (to - FScanned) + 1); // room for a line in every byte; cut back below
    const LfCut cut = CutLfAvx2(FText, to, {offsets.Data() + had, had - 1, FLineStart, FScanned});
    offsets.Resize(had + (cut.count - (had - 1)));
    FLineStart = cut.at;
    FScanned = cut.scanned;
#endif
}

void RecordCutter::Cut(std::size_t lineStart, std::size_t lf)
{
    const bool crLf = lf > lineStart && FText[lf - 1] == '\r';
    const std::size_t recordEnd = crLf ? lf - 1 : lf;
    const bool strayCr = FNextCr < recordEnd;
    const std::size_t gap = crLf ? 2 : 1;
    if (FLayout == Layout::Undecided) {
        FLayout = strayCr ? Layout::Packed : Layout::LineEnds;
        FGap = gap;
    } else if (FLayout == Layout::LineEnds && (strayCr || gap != FGap)) {
        Pack();
    }
    if (FLayout == Layout::LineEnds)
        AddRecord(recordEnd - lineStart);
    else
        PackLine(lineStart, lf);
    FLineStart = FScanned = lf + 1;
    if (FNextCr < FLineStart) FindCr(FLineStart);
}

// The records cut so far, each followed by its line end, moved together: from here on
// the lines do not all end alike.
void RecordCutter::Pack()
{
    if (FViewing) Copy();
    const LargeArray<std::uint32_t>& offsets = FStore.FOffsets;
    for (std::size_t i = 1; i + 1 < offsets.Size(); ++i)
        std::memmove(FData + offsets[i], FData + offsets[i] + i * FGap, offsets[i + 1] - offsets[i]);
    FWrite = Packed();
    FLayout = Layout::Packed;
    FGap = 0;
}

// The bytes [from, to) without their CRs, as the next record at FWrite (never after from).
void RecordCutter::PackLine(std::size_t from, std::size_t to)
{
    if (FViewing) Copy();
    const std::size_t start = FWrite;
    while (from < to) {
        const void* const cr = std::memchr(FData + from, '\r', to - from);
        const std::size_t stop = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - FData) : to;
        std::memmove(FData + FWrite, FData + from, stop - from);
        FWrite += stop - from;
        from = cr ? stop + 1 : stop;
    }
    AddRecord(FWrite - start);
}

void RecordCutter::AddRecord(std::size_t length)
{
    if (length > std::numeric_limits<std::uint32_t>::max() - Packed())
        throw std::length_error("The record store is full (4 GiB)");
    FStore.FOffsets.PushBack(static_cast<std::uint32_t>(Packed() + length));
}

void RecordCutter::FindCr(std::size_t from)
{
    FCrKnown = true;
    const void* const cr = std::memchr(FText + from, '\r', FRead - from);
    FNextCr = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - FText) : FRead;
}

// From a view of the file to a copy of it, which the records can be packed in.
void RecordCutter::Copy()
{
    LargeArray<char>& buffer = FStore.FBytes;
    buffer.Reserve(FMappedSize + 1);
    buffer.Resize(FRead);
    if (FRead != 0) std::memcpy(buffer.Data(), FText, FRead);
    FText = FData = buffer.Data();
    FViewing = false;
}

void RecordCutter::End(bool atFileEnd)
{
    // Records keeping their line ends end where the next line begins.
    std::size_t end = FLayout == Layout::LineEnds ? FLineStart : FWrite;
    if (atFileEnd && !FEnded && FLineStart < FRead && FText[FLineStart] != CtrlZ) {
        // The last line has no line end: it stays where it lies, its CRs dropped there.
        if (!FCrKnown) FindCr(FLineStart);
        if (FLayout != Layout::Packed && FNextCr >= FRead) {
            if (FLayout == Layout::Undecided) {
                FLayout = Layout::LineEnds;
                FGap = 1;
            }
            AddRecord(FRead - FLineStart);
            end = FRead;
        } else {
            if (FLayout != Layout::Packed) FWrite = FLineStart;
            if (FLayout == Layout::Undecided) FLayout = Layout::Packed;
            PackLine(FLineStart, FRead);
            end = FWrite;
        }
    }
    FStore.FGap = FLayout == Layout::LineEnds ? FGap : 0;
    if (FViewing) {
        FStore.FMapped = std::move(FMapped);
        FStore.FView = FText;
        FStore.FViewSize = end;
    } else {
        FStore.FBytes.Resize(end);
    }
}
