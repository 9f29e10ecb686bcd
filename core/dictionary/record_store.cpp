// The list of dictionary records in one buffer.
#include "core/dictionary/record_store.h"

#include "core/os/mapped_file.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr char CtrlZ = 0x1A;

// How many LF and CR bytes text holds, 64 bytes at a time where the processor has
// AVX2, each lane counting up to 254 before it is summed.
#if defined(__x86_64__)
__attribute__((target("avx2"))) std::size_t LineBreaksAvx2(std::string_view text, std::size_t& at)
{
    std::size_t breaks = 0;
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    while (at + 64 <= text.size()) {
        __m256i counts = _mm256_setzero_si256();
        for (int round = 0; round < 127 && at + 64 <= text.size(); ++round, at += 64) {
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + at));
            const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + at + 32));
            counts = _mm256_sub_epi8(counts, _mm256_or_si256(_mm256_cmpeq_epi8(first, lf), _mm256_cmpeq_epi8(first, cr)));
            counts = _mm256_sub_epi8(counts, _mm256_or_si256(_mm256_cmpeq_epi8(second, lf), _mm256_cmpeq_epi8(second, cr)));
        }
        const __m256i sums = _mm256_sad_epu8(counts, _mm256_setzero_si256());
        breaks += static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1)
            + _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
    }
    return breaks;
}
#endif

std::size_t LineBreaks(std::string_view text)
{
    std::size_t breaks = 0, at = 0;
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) breaks = LineBreaksAvx2(text, at);
#endif
    for (; at < text.size(); ++at) breaks += text[at] == '\n' || text[at] == '\r';
    return breaks;
}

} // namespace

bool RecordsLieIn(std::string_view file, std::span<const std::uint32_t> offsets, std::size_t lineEnd)
{
    if (offsets.empty() || offsets.front() != 0 || (lineEnd != 1 && lineEnd != 2)) return false;
    if (!std::is_sorted(offsets.begin(), offsets.end())) return false;
    // Where the records end in the file: after the last one's line end, or at the end
    // of a file whose last line has none; what follows may only be a Ctrl-Z.
    const std::size_t count = offsets.size() - 1;
    std::size_t end = 0, gaps = 0;
    if (count > 0) {
        end = offsets[count] + (count - 1) * lineEnd;
        gaps = end == file.size() ? count - 1 : count;
        if (gaps == count) end += lineEnd;
    }
    if (end > file.size() || (end < file.size() && file[end] != CtrlZ)) return false;
    // Gap i, after record i, stands at offsets[i + 1] + i * lineEnd: within the file, as
    // the offsets are in order and the last gap is. Each is looked at without a branch,
    // a loop the processor runs through as fast as it reads the places.
    const char* const bytes = file.data();
    bool ends = true;
    if (lineEnd == 1) {
        for (std::size_t i = 0; i < gaps; ++i) ends &= bytes[offsets[i + 1] + i] == '\n';
    } else {
        for (std::size_t i = 0; i < gaps; ++i) {
            const std::size_t at = offsets[i + 1] + 2 * i;
            ends &= (bytes[at] == '\r') & (bytes[at + 1] == '\n');
        }
    }
    // The gaps are line ends: there must be no others.
    return ends && LineBreaks(file.substr(0, end)) == gaps * lineEnd;
}

RecordStore::RecordStore() { FOffsets.PushBack(0); }

void RecordStore::Clear()
{
    FFilter.reset();
    FMapped.reset();
    FView = nullptr;
    FViewSize = 0;
    FGap = 0;
    FBytes.Clear();
    FOffsets.Clear();
    FOffsets.PushBack(0);
}

void RecordStore::Reserve(std::size_t bytes) { FBytes.Reserve(bytes); }

void RecordStore::Add(std::string_view record)
{
    if (record.size() > std::numeric_limits<std::uint32_t>::max() - FBytes.Size())
        throw std::length_error("The record store is full (4 GiB)");
    if (FFilter) FFilter.reset();
    // A view, or records that keep their line ends, are never added to: the records
    // added are a store of their own.
    if (FMapped || FGap != 0) Clear();
    FBytes.Append(record.data(), record.size());
    FOffsets.PushBack(static_cast<std::uint32_t>(FBytes.Size()));
}

void RecordStore::ReadKnownRecords(const std::string& fileName, std::span<const std::uint32_t> offsets, std::size_t lineEnd)
{
    Clear();
    try {
        // The offsets may lie in a file that another process writes meanwhile: they
        // are copied first, and only the copy is checked and used.
        FOffsets.Clear();
        FOffsets.Append(offsets.data(), offsets.size());
        const std::span<const std::uint32_t> known(FOffsets.Data(), FOffsets.Size());
        if (known.empty() || known.front() != 0 || !std::is_sorted(known.begin(), known.end()))
            throw std::runtime_error("No records are known for \"" + fileName + "\"");
        auto mapped = std::make_shared<const MappedFile>(fileName);
        const std::string_view bytes(reinterpret_cast<const char*>(mapped->Bytes().data()), mapped->Bytes().size());
        if (!RecordsLieIn(bytes, known, lineEnd))
            throw std::runtime_error("\"" + fileName + "\" is not the file its records were known from");
        FMapped = std::move(mapped);
        FView = bytes.data();
        FViewSize = bytes.size();
        FGap = lineEnd;
    } catch (...) {
        Clear();
        throw;
    }
}

std::size_t RecordStore::RecordAt(std::size_t pos, std::size_t fromRecord) const
{
    // The last record that starts at or before pos; empty records before it start
    // there too but hold no byte, so the last one is the one holding pos.
    std::size_t low = fromRecord, high = FOffsets.Size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (OffsetOf(middle) <= pos)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

std::size_t RecordStore::RecordAtPacked(std::size_t pos) const
{
    const std::uint32_t* const offsets = FOffsets.Data();
    return static_cast<std::size_t>(std::upper_bound(offsets, offsets + FOffsets.Size(), pos) - offsets) - 1;
}
void RecordStore::FilterBlocks() { FFilter = std::make_unique<BlockFilter>(Bytes()); }

std::size_t RecordStore::MemoryUsed() const
{
    return FBytes.Capacity() + FOffsets.Capacity() * sizeof(std::uint32_t) + (FFilter ? FFilter->MemoryUsed() : 0);
}
