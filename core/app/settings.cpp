// One table of the settings drives reading and writing, so that a key is named once
// and the file's order is the table's.
#include "core/app/settings.h"

#include "core/encoding/ansi_codepage.h"
#include "core/os/file_content.h"
#include "core/os/folders.h"
#include "core/os/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include <sys/stat.h>

namespace {

/// One read of a profile string gives at most this many bytes.
constexpr std::size_t MaxValueBytes = 2047;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

using Field = std::variant<std::string Settings::*, std::int32_t Settings::*, bool Settings::*, std::int32_t WindowBounds::*>;

struct Setting {
    const char* section;
    const char* key;
    Field field;
    /// Written only when it differs from its default or is in the file already, so that
    /// the file of a user who never touched the window's new menu gains no key.
    bool sparse = false;
};

constexpr Setting Table[] = {
    {"download", "UserAgent", &Settings::UserAgent},
    {"download", "EdictUrl", &Settings::EdictUrl},
    {"download", "EdictZip", &Settings::EdictZip},
    {"download", "EdictFileName", &Settings::EdictFileName},
    {"Setting", "LimitCount", &Settings::LimitCount},
    {"Setting", "IgnoreCase", &Settings::IgnoreCase},
    {"Setting", "FormLeft", &WindowBounds::left},
    {"Setting", "FormTop", &WindowBounds::top},
    {"Setting", "FormHeight", &WindowBounds::height},
    {"Setting", "FormWidth", &WindowBounds::width},
    {"Quillmere", "SmartSearch", &Settings::SmartSearch, true},
    {"Quillmere", "SearchMode", &Settings::SearchModeName, true},
    {"Quillmere", "SplitSentence", &Settings::SplitSentence, true},
    {"Quillmere", "WatchClipboard", &Settings::WatchClipboard, true},
    {"Quillmere", "TextSize", &Settings::TextSize, true},
    {"Quillmere", "KeepHistory", &Settings::KeepHistory, true},
    {"Quillmere", "WrapLines", &Settings::WrapLines, true},
    {"Quillmere", "KanjiPanel", &Settings::KanjiPanel, true},
    {"Quillmere", "PitchAccent", &Settings::PitchAccent, true},
    {"Quillmere", "Dictionaries", &Settings::Dictionaries, true},
};

template <typename S, typename T> auto& Ref(S& values, T Settings::*field) { return values.*field; }
template <typename S> auto& Ref(S& values, std::int32_t WindowBounds::*field) { return values.bounds.*field; }

// A file that Linux editors wrote: it begins with a byte-order mark, or it is valid
// UTF-8 and holds more than ASCII. Any other file is Shift_JIS, as the program's own.
bool IsUtf8Text(std::string_view content)
{
    if (content.starts_with(ByteOrderMark)) return true;
    const bool ascii = std::all_of(content.begin(), content.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && IsValidUtf8(content);
}

// The first MaxValueBytes bytes at most, without splitting a character.
std::string_view Cut(std::string_view raw, bool utf8)
{
    if (raw.size() <= MaxValueBytes) return raw;
    std::size_t end = 0;
    if (utf8) {
        end = MaxValueBytes;
        while (end > 0 && (static_cast<unsigned char>(raw[end]) & 0xC0) == 0x80) --end;
        return raw.substr(0, end);
    }
    while (end < MaxValueBytes) {
        const std::size_t next = end + (IsAnsiLeadByte(raw[end]) ? 2 : 1);
        if (next > MaxValueBytes) break;
        end = next;
    }
    return raw.substr(0, end);
}

// A value as the program sees it. A UTF-8 file may still hold Shift_JIS values that it
// had before an editor gave it a byte-order mark: bytes that are no UTF-8 are read as
// Shift_JIS.
void Assign(std::string& value, std::string_view raw, bool utf8File)
{
    const bool utf8 = utf8File && IsValidUtf8(raw);
    raw = Cut(raw, utf8);
    value = utf8 ? std::string(raw) : AnsiToUtf8(raw);
}

void Assign(std::int32_t& value, std::string_view raw, bool)
{
    if (const auto number = ParseProfileInteger(raw.substr(0, MaxValueBytes))) value = *number;
}

void Assign(bool& value, std::string_view raw, bool)
{
    if (const auto number = ParseProfileInteger(raw.substr(0, MaxValueBytes))) value = *number != 0;
}

std::string PlainForm(bool value) { return value ? "1" : "0"; }

std::string PlainForm(std::int32_t value) { return std::to_string(value); }

// Why a file that could not be read must not be replaced, or nothing when it is simply
// not there. One that is there would lose every line the program does not know; one
// whose presence cannot even be asked for (a folder that is a file, a loop of links)
// has the system's reason.
std::string ReadRefusal(const std::string& fileName)
{
    struct stat entry {};
    if (SystemCalls.stat(fileName.c_str(), &entry) == 0)
        return "The file could not be read, and replacing it would lose what it holds.";
    return errno == ENOENT ? std::string() : std::strerror(errno);
}

[[noreturn]] void RefuseWrite(const std::string& fileName, const std::string& reason)
{
    throw SettingsWriteRefused(fileName, reason);
}

} // namespace

SettingsWriteRefused::SettingsWriteRefused(const std::string& fileName, const std::string& reason)
    : std::runtime_error(fileName + " に書き込めません\n" + reason), FFileName(fileName), FReason(reason)
{}

SettingsFile::SettingsFile(std::string fileName, std::string content, std::string refusal)
    : FFileName(std::move(fileName)), FDocument(content), FUtf8(IsUtf8Text(content)), FRefusal(std::move(refusal))
{}

SettingsFile SettingsFile::Unusable(std::string place, std::string reason, const WindowBounds& windowBounds)
{
    SettingsFile file(std::move(place), {}, std::move(reason));
    file.FValues.bounds = windowBounds;
    return file;
}

SettingsFile SettingsFile::Read(std::string fileName, const WindowBounds& windowBounds)
{
    const Outcome<std::string> content = ReadFileContent(fileName);
    std::string refusal = content ? std::string() : ReadRefusal(fileName);
    SettingsFile file(std::move(fileName), content.ValueOr(std::string()), std::move(refusal));
    file.FValues.bounds = windowBounds;
    for (const Setting& setting : Table) {
        const std::optional<std::string_view> raw = file.FDocument.Value(setting.section, setting.key);
        if (raw) std::visit([&](auto field) { Assign(Ref(file.FValues, field), *raw, file.FUtf8); }, setting.field);
    }
    return file;
}

void SettingsFile::Write(const Settings& values) const
{
    if (!FRefusal.empty()) RefuseWrite(FFileName, FRefusal);
    if (const Outcome<> made = MakeFolders(std::filesystem::path(FFileName).parent_path().string()); !made)
        RefuseWrite(FFileName, made.Reason());
    const Settings defaults;
    IniDocument document = FDocument;
    for (const Setting& setting : Table) {
        const std::optional<std::string_view> raw = FDocument.Value(setting.section, setting.key);
        std::visit(
            [&](auto field) {
                const auto& value = Ref(values, field);
                if (setting.sparse && !raw && value == Ref(defaults, field)) return;
                using Type = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Type, std::string>) {
                    // The line of a string left as it was stays as it was: its key's
                    // letter case, its blanks and its bytes, whatever their encoding.
                    if (!raw || value != Ref(FValues, field))
                        document.SetValue(setting.section, setting.key, Encoded(setting.key, value));
                } else {
                    // A number goes back in its plain form (0x10 as 16); one already in
                    // that form keeps its line, and so does one that read as no number
                    // (LimitCount=abc, TextSize=99999999999) while the program kept the
                    // default it gave: the user never changed it, and may have meant it.
                    const std::string text = PlainForm(value);
                    const bool unreadableAndKept
                        = raw && !ParseProfileInteger(raw->substr(0, MaxValueBytes)) && value == Ref(FValues, field);
                    if (!raw || (*raw != text && !unreadableAndKept)) document.SetValue(setting.section, setting.key, text);
                }
            },
            setting.field);
    }
    if (const Outcome<> written = ReplaceFileContent(FFileName, document.Content()); !written)
        RefuseWrite(FFileName, written.Reason());
}

std::string SettingsFile::Encoded(const char* key, const std::string& value) const
{
    const std::string which = std::string("The value of ") + key;
    if (value.find_first_of("\r\n") != std::string::npos)
        RefuseWrite(FFileName, which + " holds a line break, which would end its line in the file.");
    if (FUtf8 && !IsValidUtf8(value)) RefuseWrite(FFileName, which + " is no valid UTF-8, the file's encoding.");
    if (FUtf8) return value;
    std::optional<std::string> ansi = Utf8ToAnsi(value);
    if (!ansi)
        RefuseWrite(FFileName, which + " holds a character that Shift_JIS (code page 932), the file's encoding, cannot hold.");
    return std::move(*ansi);
}
