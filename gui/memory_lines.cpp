/*
 * Turns allocation counts and a memory status into labelled text lines: the two counts and the
 * load go through std::to_string, the status's byte sizes through Megabytes.
 */
#include "gui/memory_lines.h"

#include <cstdio>

namespace {

std::string Line(const char* label, const std::string& value) { return std::string(label) + ":" + value; }

} // namespace

std::string Megabytes(std::uint64_t bytes)
{
    char text[64];
    // Dividing as a double keeps the fraction: 1572864 bytes give 1.50[MB]. Even the largest
    // 64-bit count stays well under 64 characters.
    std::snprintf(text, sizeof text, "%.2f[MB]", static_cast<double>(bytes) / 1048576.0);
    return text;
}

std::vector<std::string> MemoryMonitorLines(const AllocationCounts& counts, const TMemoryStatus& status)
{
    return {
        Line("動的メモリ確保数", std::to_string(counts.blocks)),
        Line("動的メモリ確保量", std::to_string(counts.bytes)),
        Line("　使用中のメモリ", std::to_string(status.MemoryLoad) + "[%]"),
        Line("　　　物理メモリ", Megabytes(status.TotalPhys)),
        Line("　　空物理メモリ", Megabytes(status.AvailPhys)),
        Line("　ページファイル", Megabytes(status.TotalPageFile)),
        Line("空ページファイル", Megabytes(status.AvailPageFile)),
        Line("　ユーザーメモリ", Megabytes(status.TotalVirtual)),
        Line("空ユーザーメモリ", Megabytes(status.AvailVirtual)),
    };
}
