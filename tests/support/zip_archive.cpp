#include "tests/support/zip_archive.h"

#include "tests/support/temp_dir.h"

#include <zip.h>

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
    zipClose(zip, nullptr);
    return dir.Read("made.zip");
}

std::string ZipWithBrokenEntry(const std::string& name, const std::string& content)
{
    std::string archive = ZipArchive({{name, content}}, true);
    const std::size_t at = archive.find(content);
    if (content.empty() || at == std::string::npos) throw std::logic_error("the stored content is not in the archive");
    archive[at] = static_cast<char>(archive[at] ^ 0x20);
    return archive;
}
