#pragma once
// The settings as one value: read from the settings file once when the main window is
// created, passed to whoever needs them, and written back whole, in one replacement of
// the file, when the window is destroyed.

#include "core/os/ini_document.h"

#include <cstdint>
#include <stdexcept>
#include <string>

/// The main window's place and size as the settings file keeps them.
struct WindowBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;

    bool operator==(const WindowBounds&) const = default;
};

/// Every setting, with its built-in default. Strings are UTF-8 text.
struct Settings {
    std::string UserAgent = "Quillmere20030113";
    /// The dictionary distributor's archive.
    std::string EdictUrl = "http://ftp.edrdg.org/pub/nihongo/edict.zip";
    std::string EdictZip = "edict.zip";
    std::string EdictFileName = "edict";
    std::int32_t LimitCount = 200;
    bool IgnoreCase = true;

    // The window's own settings beyond the classic ones, in the section "Quillmere".
    bool SmartSearch = false;
    /// The search mode by its name: "anywhere", "exact", "prefix", "suffix" or "word".
    std::string SearchModeName = "anywhere";
    /// Cut the keyword into words, as a sentence, and list each word's best entry.
    bool SplitSentence = false;
    bool WatchClipboard = false;
    /// The result list's and keyword box's text size in points; 0 for the window's own.
    std::int32_t TextSize = 0;
    /// Whether the keyword history is kept from one run to the next.
    bool KeepHistory = false;
    /// Whether the result list wraps its lines at the window's edge.
    bool WrapLines = false;
    /// Whether the kanji panel stands beside the results.
    bool KanjiPanel = false;
    /// Whether each result line's reading shows its pitch accent.
    bool PitchAccent = false;
    /// The dictionary files searched beside the main one, by name, separated by ";"
    /// (extra_dictionaries.h); none when empty.
    std::string Dictionaries;

    WindowBounds bounds;

    bool operator==(const Settings&) const = default;
};

/// A write of the settings file that the system refused, or a value that could not be
/// written: what() is "<path> に書き込めません", a line break and the reason.
class SettingsWriteRefused final : public std::runtime_error {
public:
    SettingsWriteRefused(const std::string& fileName, const std::string& reason);
    const std::string& FileName() const { return FFileName; }
    const std::string& Reason() const { return FReason; }

private:
    std::string FFileName;
    std::string FReason;
};

/// The settings file as it was read, and the settings it holds.
class SettingsFile {
public:
    /// Reads fileName once; a missing or unreadable file reads as empty. Each key
    /// present replaces its built-in default; the bounds' defaults are windowBounds.
    static SettingsFile Read(std::string fileName, const WindowBounds& windowBounds);
    /// Settings that cannot be kept, at place (where they would be) for reason: they
    /// read as the defaults, and Write refuses with the reason.
    static SettingsFile Unusable(std::string place, std::string reason, const WindowBounds& windowBounds);

    const Settings& Values() const { return FValues; }
    /// Writes every setting into the text as it was read, in the file's order (a
    /// "Quillmere" setting only when it differs from its default or is in the file
    /// already), and replaces the file in one step. The line of a string left as it was
    /// read, of a number already in its plain form, or of a number that read as none
    /// and whose default was kept, stays byte for byte as it was;
    /// a changed string is written in the file's encoding. Throws
    /// SettingsWriteRefused "<path> に書き込めません", a line break and the reason, when
    /// the system refuses (the file, or its folder, which is made when missing) or a
    /// value cannot be written; the file then stays as it was.
    void Write(const Settings& values) const;

private:
    SettingsFile(std::string fileName, std::string content, std::string refusal);
    /// A changed string as the file's encoding writes it; throws when it cannot.
    std::string Encoded(const char* key, const std::string& value) const;

    std::string FFileName;
    IniDocument FDocument;
    bool FUtf8 = false;
    /// Why no write may replace the file, or empty: one that is there but could not be
    /// read would lose every line the program does not know.
    std::string FRefusal;
    Settings FValues;
};
