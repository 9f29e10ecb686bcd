#pragma once
// The texts of the progress dialog: durations, sizes, speeds, and a path shortened
// with ellipses until it fits its label.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// "%3d:%2.2d:%2.2d" of hours, minutes and seconds; the milliseconds are dropped.
std::string FormatDuration(std::uint32_t Ms);
/// "%5.3f[MB]" of bytes in megabytes of 1048576 bytes.
std::string FormatMegabytes(double bytes);
/// "%5.3f[MB/s]" of a speed in bytes per millisecond.
std::string FormatSpeed(double bytesPerMs);

/// Replaces the first folder of Dir with an ellipsis: "/usr/share/" gives
/// "/.../share/", "/.../share/" gives "/.../", ".../" gives "".
std::string StripLeadingDir(std::string Dir);
/// Name, with its folders replaced by ellipses from the left until Width(result) is at
/// most MaxWidth; the bare file name when even that does not fit.
std::string ShortenPath(std::string_view Name, const std::function<int(std::string_view)>& Width, int MaxWidth);
