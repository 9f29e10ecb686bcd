/*
 * Formats allocation counters and a memory status into labelled lines of text. MemoryMonitorLines
 * builds the list in display order, Line translates each label and joins it to its value, and
 * Megabytes renders the byte sizes.
 */
#include "gui/memory_lines.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The labels are right-aligned to one width, in full-width spaces in the program's own
// texts and in plain ones in their translations.
std::string Line(const char* label, const std::string& value)
{
    // The context must stay the same as in the QT_TRANSLATE_NOOP entries below, or the lookup
    // misses and the source label is shown.
    return QCoreApplication::translate("MemoryLines", label).toStdString() + ":" + value;
}

} // namespace

std::string Megabytes(std::uint64_t bytes)
{
    char text[64];
    // 1572864 bytes give "1.50[MB]"; even the largest 64-bit count needs only 21 characters of the
    // buffer.
    std::snprintf(text, sizeof text, "%.2f[MB]", static_cast<double>(bytes) / 1048576.0);
    return text;
}

std::vector<std::string> MemoryMonitorLines(const AllocationCounts& counts, const TMemoryStatus& status)
{
    return {
        Line(QT_TRANSLATE_NOOP("MemoryLines", "動的メモリ確保数"), std::to_string(counts.blocks)),
        Line(QT_TRANSLATE_NOOP("MemoryLines", "動的メモリ確保量"), std::to_string(counts.bytes)),
        Line(QT_TRANSLATE_NOOP("MemoryLines", "　使用中のメモリ"), std::to_string(status.MemoryLoad) + "[%]"),
        Line(QT_TRANSLATE_NOOP("MemoryLines", "　　　物理メモリ"), Megabytes(status.TotalPhys)),
        Line(QT_TRANSLATE_NOOP("MemoryLines", "　　空物理メモリ"), Megabytes(status.AvailPhys)),
        Line(QT_TRANSLATE_NOOP("MemoryLines", "　ページファイル"), Megabytes(status.TotalPageFile)),
        Line(QT_TRANSLATE_NOOP("MemoryLines", "空ページファイル"), Megabytes(status.AvailPageFile)),
        Line(QT_TRANSLATE_NOOP("MemoryLines", "　ユーザーメモリ"), Megabytes(status.TotalVirtual)),
        Line(QT_TRANSLATE_NOOP("MemoryLines", "空ユーザーメモリ"), Megabytes(status.AvailVirtual)),
    };
}
