#pragma once
// Settings in an INI file, read and written one key at a time with the value forms of
// the classic profile-string functions: section and key names match without regard
// to letter case, strings stand as they are (at most 2047 bytes a read), integers are
// decimal or hexadecimal (0x, 0X or $), booleans are integers. The content is
// Shift_JIS text and stays byte for byte what it was, but for the keys written.
// A file in UTF-8 (one that starts with a byte-order mark, or is valid UTF-8 and
// holds more than ASCII) is read and written in UTF-8; the values the program sees
// and gives are Shift_JIS all the same.
//
// Every write replaces the file as a whole: the new content goes to a file beside it,
// reaches the disk, and then takes the old one's place, so that a crash or a full
// disk leaves the old file whole.

#include <cstdint>
#include <string>
#include <string_view>

class TIniFile {
public:
    explicit TIniFile(std::string FileName);

    const std::string& FileName() const { return FFileName; }

    /// The value, or Default when the file, the section or the key is missing; a key
    /// that is present but empty gives "".
    std::string ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const;
    /// Whether the section holds the key, whatever its value.
    bool ValueExists(std::string_view Section, std::string_view Ident) const;
    /// The value as a 32-bit integer, or Default when absent, empty or no integer.
    std::int32_t ReadInteger(std::string_view Section, std::string_view Ident, std::int32_t Default) const;
    bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;

    /// Sets the key where it stands, or adds it (and its section, and the file).
    /// Throws std::runtime_error "<path> に書き込めません" when the system refuses.
    void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
    void WriteInteger(std::string_view Section, std::string_view Ident, std::int32_t Value);
    void WriteBool(std::string_view Section, std::string_view Ident, bool Value);

private:
    std::string FFileName;
};

/// The integer that the text stands for, by the rules above; false when it is none.
bool ParseProfileInteger(std::string_view text, std::int32_t& value);
