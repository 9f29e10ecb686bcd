#pragma once
// The settings: process-wide values with built-in defaults, read from the settings
// file once when the main window is created and written back once when it is
// destroyed. Strings are Shift_JIS text, as the settings file holds them.

#include <cstdint>
#include <string>

inline constexpr const char* DefaultUserAgent = "Quillmere20030113";
/// The dictionary distributor's archive.
inline constexpr const char* DefaultEdictUrl = "http://ftp.edrdg.org/pub/nihongo/edict.zip";
inline constexpr const char* DefaultEdictZip = "edict.zip";
inline constexpr const char* DefaultEdictFileName = "edict";
inline constexpr std::int32_t DefaultLimitCount = 200;
inline constexpr bool DefaultIgnoreCase = true;

extern std::string UserAgent;
extern std::string EdictUrl;
extern std::string EdictZip;
extern std::string EdictFileName;
extern std::int32_t LimitCount;
extern bool IgnoreCase;

/// Puts the built-in defaults back, as they are at start-up.
void RestoreDefaultSettings();
