#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    /// Writes bytes to a file in the folder and returns its path.
    std::string Write(const std::string& name, std::string_view bytes) const;
    /// The bytes of a file, or "(absent)".
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path FPath;
};
