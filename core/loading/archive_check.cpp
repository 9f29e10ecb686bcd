#include "core/loading/archive_check.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool EndsWith(std::string_view name, std::string_view suffix)
{
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
        [](char suffixChar, char nameChar) { return std::tolower(static_cast<unsigned char>(nameChar)) == suffixChar; });
}

// A zip archive begins with a local file header (or, when empty, with the end
// record) and ends with its end-of-central-directory record, which a comment of at
// most 65535 bytes may follow: an archive cut short has lost that record.
bool IsWholeZip(std::string_view bytes)
{
    constexpr std::string_view fileHeader("PK\x03\x04", 4);
    constexpr std::string_view endRecord("PK\x05\x06", 4);
    constexpr std::size_t endRecordSize = 22;
    if (bytes.size() < endRecordSize || (!bytes.starts_with(fileHeader) && !bytes.starts_with(endRecord))) return false;
    const std::size_t searchFrom = bytes.size() > endRecordSize + 65535 ? bytes.size() - endRecordSize - 65535 : 0;
    const std::size_t at = bytes.rfind(endRecord);
    return at != std::string_view::npos && at >= searchFrom && at + endRecordSize <= bytes.size();
}

// A gzip stream is whole when it unpacks to its end and its checksum and length agree.
bool IsWholeGzip(std::string_view bytes)
{
    if (bytes.size() < 18 || static_cast<unsigned char>(bytes[0]) != 0x1F || static_cast<unsigned char>(bytes[1]) != 0x8B)
        return false;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
    std::vector<unsigned char> out(256 << 10);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        status = inflate(&stream, Z_NO_FLUSH);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace

std::string ArchiveProblem(std::string_view fileName, std::string_view bytes)
{
    const std::string name(fileName);
    if (bytes.empty()) return "[FAILED] The download for " + name + " is empty";
    if (EndsWith(fileName, ".zip") && !IsWholeZip(bytes)) return "[FAILED] The download for " + name + " is no whole zip archive";
    if (EndsWith(fileName, ".gz") && !IsWholeGzip(bytes)) return "[FAILED] The download for " + name + " is no whole gzip file";
    return {};
}
