/*
 * Makes zip archives with minizip in a temporary folder and returns their bytes, and makes gzip
 * data in memory with zlib.
 */
#include "tests/support/zip_archive.h"

#include "tests/support/temp_dir.h"

#include <zip.h>
#include <zlib.h>

#include <stdexcept>

std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& entries, bool stored)
{
    TempDir dir;
    const std::string path = (dir.Path() / "made.zip").string();
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("minizip cannot make " + path);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
            stored ? 0 : Z_DEFAULT_COMPRESSION, content.size() >= 0xFFFFFFFFu);
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory, so it has to come before the file is read back.
    zipClose(zip, nullptr);
    return dir.Read("made.zip");
}

std::string ZipWithBrokenEntry(const std::string& name, const std::string& content)
{
    std::string archive = ZipArchive({{name, content}}, true);
    const std::size_t at = archive.find(content);
    // An empty content would be found at 0, and the change below would then hit a header.
    if (content.empty() || at == std::string::npos) throw std::logic_error("the stored content is not in the archive");
    // Flips one bit, so "a" (0x61) becomes "A" (0x41); the length and all offsets stay right.
    archive[at] = static_cast<char>(archive[at] ^ 0x20);
    return archive;
}

std::string Gzip(const std::string& text)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // With room for the worst case, the single Z_FINISH call below can complete.
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}
