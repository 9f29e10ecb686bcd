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
/// Writes every setting to ini, in the file's order.
void WriteSettings(TIniFile& ini, const WindowBounds& bounds);
/// Puts the built-in defaults back, as they are at start-up.
void RestoreDefaultSettings();
