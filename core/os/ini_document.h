#pragma once
// An INI file's text as lines of bytes, read and changed the way the classic
// profile-string functions do, and knowing no encoding: values are the file's own bytes.
//
// Section and key names match without regard to the letter case of ASCII letters;
// values are trimmed of blanks. Only a section's first occurrence counts. Setting a
// value rewrites its key's line alone: every other line, blank and comment lines
// included, stays byte for byte what it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
public:
    /// The document of a file's content; a leading UTF-8 byte-order mark is kept aside,
    /// so that the first line is read without it and Content() gives it back.
    explicit IniDocument(std::string_view content = {});

    /// The key's value in the section, or nothing when either is missing; a key that is
    /// present but empty gives "". Valid until the document is next changed.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    /// Sets the key where it stands (its name written as given), or adds it after its
    /// section's last entry, or adds the section at the end of the file. New lines take
    /// the file's line end.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    /// The text, byte-order mark and line ends as they were.
    std::string Content() const;

private:
    struct Line {
        std::string text; // without its line end
        std::string_view end; // "\n", "\r\n", or "" for a last line without one
    };
    struct Place;

    Place Find(std::string_view section, std::string_view key) const;
    std::string_view NewLine() const;

    bool FByteOrderMark = false;
    std::vector<Line> FLines;
};

/// The 32-bit integer that a value stands for as the profile functions read it:
/// decimal with an optional sign, or hexadecimal after 0x, 0X or $ (up to eight digits,
/// taken as the number's 32 bits). Nothing when the text is no such integer.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);
