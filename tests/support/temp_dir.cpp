/*
 * Makes a uniquely named folder under the system's temporary directory, writes and reads files in
 * it as raw bytes, and deletes it on destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir()
{
    // mkdtemp replaces the X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // A test may have left the folder read-only, which would keep its entries from being removed.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(FPath, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const
{
    const auto path = FPath / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

std::string TempDir::Read(const std::string& name) const
{
    std::ifstream file(FPath / name, std::ios::binary);
    if (!file) return "(absent)";
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}
