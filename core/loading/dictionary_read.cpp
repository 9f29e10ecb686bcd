// Reading the dictionary file in pieces: viewed where the page cache holds it, or
// read straight into the record store.
#include "core/loading/dictionary_read.h"

#include "core/dictionary/record_cutter.h"
#include "core/loading/loader_thread.h"
#include "core/os/mapped_file.h"
#include "core/os/regular_file.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace {

constexpr std::size_t PieceSize = 256 << 10;

// The size the file's directory entry gives, as the signed 32-bit total the events
// carry. A file of 2 GiB or more cannot be reported and fails at once rather than
// wrap; a missing entry gives 0, and the open that follows reports why.
std::int32_t FileTotal(const std::string& fileName)
{
    struct stat entry {};
    if (SystemCalls.stat(fileName.c_str(), &entry) != 0) return 0;
    if (entry.st_size > std::numeric_limits<std::int32_t>::max())
        throw std::range_error("Range check error: \"" + fileName + "\" is 2 GiB or larger");
    return static_cast<std::int32_t>(entry.st_size);
}

// Reads the next piece into space; 0 at the end of the file.
std::size_t ReadPiece(const RegularFile& file, const std::string& fileName, std::span<char> space)
{
    ssize_t got;
    do {
        got = SystemCalls.read(file.Descriptor(), space.data(), space.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw std::runtime_error("Cannot read \"" + fileName + "\": " + std::strerror(errno));
    return static_cast<std::size_t>(got);
}

} // namespace

// The file mapped from the page cache; none for one that cannot be mapped, which is
// read instead. A file that cannot be opened at all says why.
std::shared_ptr<const MappedFile> MappedOrNone(const std::string& fileName)
{
    try {
        return std::make_shared<const MappedFile>(fileName);
    } catch (const FileRefusal&) {
        throw;
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

bool ReadDictionaryFile(const std::string& fileName, RecordStore& store, ReadPace& pace)
{
    store.Clear();
    const std::int32_t total = FileTotal(fileName);
    pace.Progress(total, 0);
    const std::shared_ptr<const MappedFile> mapped = MappedOrNone(fileName);
    std::optional<RegularFile> file;
    if (!mapped) file.emplace(fileName);
    RecordCutter cutter = mapped ? RecordCutter(store, mapped) : RecordCutter(store, static_cast<std::size_t>(total));
    bool whole = true;
    try {
        for (std::size_t read = 0;;) {
            std::size_t got;
            if (mapped) {
                got = std::min(PieceSize, mapped->Bytes().size() - read);
            } else {
                // Within the size the file had, just the rest of it and one byte to find
                // the end, so that the store grows no further than the file.
                const std::size_t size = static_cast<std::size_t>(total);
                got = ReadPiece(*file, fileName, cutter.Space(read < size ? std::min(PieceSize, size - read + 1) : PieceSize));
            }
            if (got == 0) break;
            read += got;
            if (pace.Stop()) {
                whole = false;
                break;
            }
            const bool more = mapped ? cutter.TakeMapped(got) : cutter.Take(got);
            pace.Progress(total, CheckedInt32(cutter.Counted()));
            if (!more) break;
        }
    } catch (...) {
        cutter.End(false);
        throw;
    }
    cutter.End(whole);
    pace.Progress(total, CheckedInt32(cutter.Counted()));
    return whole;
}
