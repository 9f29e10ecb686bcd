/*
 * Pulls one dictionary out of a zip or gzip archive held in memory and returns its bytes or writes
 * them to a target path. The ending of the archive's name picks the route: minizip opens a zip
 * through callbacks over a MemoryFile, and its entry is found and unpacked; zlib unpacks a gzip
 * stream without consulting the entry name. Both routes gather the content in one string and
 * refuse it from MostBytes on. The target is touched only after unpacking has returned.
 */
#include "core/loading/dictionary_unpack.h"

#include "core/os/file_content.h"
#include "core/os/minizip_library.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// What a load can take: the local loader counts bytes in a signed 32-bit value. It also
// stops an archive that unpacks without end (a few kilobytes can claim gigabytes).
constexpr std::uint64_t MostBytes = std::numeric_limits<std::int32_t>::max();

bool EndsWith(std::string_view name, std::string_view suffix)
{
    if (name.size() < suffix.size()) return false;
    // Only name is lowered, so suffix must be given in lower case: "DICT.ZIP" ends with ".zip",
    // but no name would match ".ZIP".
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
        [](char suffixChar, char nameChar) { return std::tolower(static_cast<unsigned char>(nameChar)) == suffixChar; });
}

[[noreturn]] void Fail(std::string_view archiveName, const std::string& why)
{
    throw std::runtime_error("Cannot unpack " + std::string(archiveName) + ": " + why);
}

// The archive is read where it already is, in memory, through minizip's file functions:
// the bytes just downloaded are the bytes just saved.
struct MemoryFile {
    std::string_view bytes;
    std::uint64_t position = 0;
};

// The opaque pointer is the MemoryFile that FromZip puts in the function table; returning it makes
// it the stream the callbacks below receive.
voidpf OpenMemory(voidpf opaque, const void*, int mode) { return (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0 ? nullptr : opaque; }

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto& file = *static_cast<MemoryFile*>(stream);
    // Clamping the position keeps the subtraction from wrapping. With 100 bytes, position 90 and a
    // request for 64, left is 10, so 10 bytes are copied and returned as a short read.
    const std::uint64_t left = file.bytes.size() - std::min<std::uint64_t>(file.position, file.bytes.size());
    const auto count = static_cast<uLong>(std::min<std::uint64_t>(size, left));
    std::copy_n(file.bytes.data() + file.position, count, static_cast<char*>(buffer));
    file.position += count;
    return count;
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->position; }

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto& file = *static_cast<MemoryFile*>(stream);
    const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0
        : origin == ZLIB_FILEFUNC_SEEK_CUR                      ? file.position
                                                                : file.bytes.size();
    // The first test keeps base + offset from wrapping, the second bounds the target. In 100
    // bytes, offset 0 from the end lands on 100, which is allowed; offset 1 gives -1 and leaves
    // the position alone.
    if (offset > file.bytes.size() || base + offset > file.bytes.size()) return -1;
    file.position = base + offset;
    return 0;
}

int CloseMemory(voidpf, voidpf) { return 0; }

int MemoryError(voidpf, voidpf) { return 0; }

// The library, or the reason no zip can be read.
const MinizipLibrary& Unzip()
{
    if (const MinizipLibrary* minizip = Minizip()) return *minizip;
    throw std::runtime_error("Cannot unpack a zip archive: minizip is not installed (the package libminizip1)");
}

struct ZipCloser {
    void operator()(void* zip) const { Unzip().closeUnzip(zip); }
};
using Zip = std::unique_ptr<void, ZipCloser>;

std::string EntryName(unzFile zip, unz_file_info64& info)
{
    char name[1024];
    if (Unzip().getCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
    // The length comes from the entry's header because a name that fills the buffer has no
    // terminator; at most 1023 characters are kept.
    return std::string(name, std::min<std::size_t>(info.size_filename, sizeof name - 1));
}

// The entry at the top that bears the name, or else the first in a folder that does;
// the entry's own path is only compared, never used.
bool FindEntry(unzFile zip, std::string_view entryName)
{
    std::optional<unz64_file_pos> inFolder;
    for (int status = Unzip().goToFirstFile(zip); status == UNZ_OK; status = Unzip().goToNextFile(zip)) {
        unz_file_info64 info{};
        const std::string name = EntryName(zip, info);
        if (name == entryName) return true;
        const std::size_t slash = name.find_last_of("/\\");
        // A folder match is only remembered, since a later top-level entry still wins: with
        // "old/words.txt" before "words.txt", the second is chosen.
        if (!inFolder && slash != std::string::npos && std::string_view(name).substr(slash + 1) == entryName) {
            unz64_file_pos place{};
            if (Unzip().getFilePos(zip, &place) == UNZ_OK) inFolder = place;
        }
    }
    // The loop has run past the remembered entry, so the cursor must go back to it before the
    // caller opens the current file.
    return inFolder && Unzip().goToFilePos(zip, &*inFolder) == UNZ_OK;
}

std::string FromZip(std::string_view archiveName, std::string_view bytes, std::string_view entryName)
{
    // Declared before zip so that it still exists when the destructor closes the archive through
    // the callbacks.
    MemoryFile file{bytes};
    zlib_filefunc64_def functions{OpenMemory, ReadMemory, WriteMemory, TellMemory, SeekMemory, CloseMemory, MemoryError, &file};
    const Zip zip(Unzip().openUnzip("", &functions));
    if (!zip) Fail(archiveName, "it is no zip archive that can be read");
    if (!FindEntry(zip.get(), entryName)) Fail(archiveName, "it holds no file named " + std::string(entryName));
    unz_file_info64 info{};
    EntryName(zip.get(), info);
    if ((info.flag & 1) != 0) Fail(archiveName, std::string(entryName) + " in it is encrypted");
    // Tested before reserve, so a huge claimed size causes no allocation.
    if (info.uncompressed_size >= MostBytes) Fail(archiveName, std::string(entryName) + " in it is 2 GiB or larger");
    if (Unzip().openCurrentFile(zip.get()) != UNZ_OK) Fail(archiveName, std::string(entryName) + " in it cannot be read");
    std::string content;
    content.reserve(static_cast<std::size_t>(info.uncompressed_size));
    std::vector<char> buffer(256 << 10);
    int read = 0;
    while ((read = Unzip().readCurrentFile(zip.get(), buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
        content.append(buffer.data(), static_cast<std::size_t>(read));
        // The header's size is only a claim, so the bytes really unpacked are bounded too.
        if (content.size() >= MostBytes) Fail(archiveName, std::string(entryName) + " in it is 2 GiB or larger");
    }
    // minizip compares the checksum when an entry read to its end is closed, so the result of
    // closing matters as much as that of reading.
    const int closed = Unzip().closeCurrentFile(zip.get());
    if (read < 0 || closed == UNZ_CRCERROR || closed != UNZ_OK || content.size() != info.uncompressed_size)
        Fail(archiveName, std::string(entryName) + " in it is broken (its data do not match its checksum)");
    return content;
}

std::string FromGzip(std::string_view archiveName, std::string_view bytes)
{
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) Fail(archiveName, "zlib cannot start");
    std::string content;
    std::vector<char> buffer(256 << 10);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max()));
    int status = Z_OK;
    // Input cut short ends the loop too: with nothing left to read, inflate makes no progress and
    // returns Z_BUF_ERROR.
    while (status == Z_OK && content.size() < MostBytes) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        content.append(buffer.data(), buffer.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    // Comes before the status test because a loop stopped by the limit may leave status at Z_OK,
    // which would be reported as a broken stream.
    if (content.size() >= MostBytes) Fail(archiveName, "it unpacks to 2 GiB or more");
    if (status != Z_STREAM_END) Fail(archiveName, "it is broken (no whole gzip stream)");
    return content;
}

} // namespace

bool CanUnpack(std::string_view archiveName) { return EndsWith(archiveName, ".zip") || EndsWith(archiveName, ".gz"); }

std::string UnpackedDictionary(std::string_view archiveName, std::string_view bytes, std::string_view entryName)
{
    if (EndsWith(archiveName, ".zip")) return FromZip(archiveName, bytes, entryName);
    if (EndsWith(archiveName, ".gz")) return FromGzip(archiveName, bytes);
    Fail(archiveName, "only zip archives and gzip files can be unpacked");
}

void UnpackDictionary(
    std::string_view archiveName, std::string_view bytes, std::string_view entryName, const std::string& targetPath)
{
    const std::string content = UnpackedDictionary(archiveName, bytes, entryName);
    if (const Outcome<> written = ReplaceFileContent(targetPath, content); !written)
        throw std::runtime_error("Cannot create file \"" + targetPath + "\". " + written.Reason());
}
