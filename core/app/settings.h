#pragma once
// The settings: process-wide values with built-in defaults, read from the settings
// file once when the main window is created and written back once when it is
// destroyed. Strings are Shift_JIS text, as the settings file holds them.

#include "core/app/ini_file.h"

#include <cstdint>
#include <string>

extern std::string UserAgent;
extern std::string EdictUrl;
extern std::string EdictZip;
extern std::string EdictFileName;
extern std::int32_t LimitCount;
extern bool IgnoreCase;

// The window's own settings beyond the classic ones, in the section "Quillmere": a key
// is written there only once its value differs from the built-in one, so a file
// without the section is read as it always was.
extern bool SmartSearch;
/// The search mode by its name: "anywhere", "exact", "prefix", "suffix" or "word".
extern std::string SearchModeName;
extern bool WatchClipboard;
/// The result list's and keyword box's text size in points; 0 for the window's own.
extern std::int32_t TextSize;

/// The main window's place and size as the settings file keeps them.
struct WindowBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
};

/// Reads every setting from ini; a missing key keeps the value it has (bounds
/// included), so the caller fills bounds with the window's own first.
void ReadSettings(const TIniFile& ini, WindowBounds& bounds);
/// Writes every setting to ini, in the file's order; a "Quillmere" setting only when it
/// differs from its default or is in the file already.
void WriteSettings(TIniFile& ini, const WindowBounds& bounds);
/// Puts the built-in defaults back, as they are at start-up.
void RestoreDefaultSettings();
