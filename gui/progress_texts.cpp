// Texts of the progress dialog.
#include "gui/progress_texts.h"

#include <cstdio>

namespace {

constexpr double Megabyte = 1048576.0;
const std::string Ellipsis = ".../";

// "%5.3f" with the user's decimal separator, as the C library writes it.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string FormatDuration(std::uint32_t Ms)
{
    const std::uint32_t seconds = Ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%3u:%2.2u:%2.2u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string FormatMegabytes(double bytes) { return Format("%5.3f[MB]", bytes / Megabyte); }

std::string FormatSpeed(double bytesPerMs) { return Format("%5.3f[MB/s]", bytesPerMs * 1000 / Megabyte); }

std::string StripLeadingDir(std::string Dir)
{
    if (Dir == "/") return {};
    const bool rooted = Dir.starts_with('/');
    if (rooted) Dir.erase(0, 1);
    // The ellipsis of an earlier step. A folder of its own whose name begins with "."
    // (a hidden one) is no ellipsis and is stripped like any other.
    if (Dir.starts_with(Ellipsis)) Dir.erase(0, Ellipsis.size());
    const std::size_t separator = Dir.find('/');
    Dir = separator == std::string::npos ? std::string() : Ellipsis + Dir.substr(separator + 1);
    return rooted ? "/" + Dir : Dir;
}

std::string ShortenPath(std::string_view Name, const std::function<int(std::string_view)>& Width, int MaxWidth)
{
    // "/" never occurs inside a multi-byte character, in UTF-8 or in Shift_JIS.
    const std::size_t cut = Name.rfind('/') + 1;
    std::string Dir(Name.substr(0, cut));
    const std::string FileName(Name.substr(cut));
    std::string Result(Name);
    while (!Dir.empty() && Width(Result) > MaxWidth) {
        Dir = Dir == "/" + Ellipsis ? Ellipsis : StripLeadingDir(Dir);
        Result = Dir + FileName;
    }
    return Result;
}
