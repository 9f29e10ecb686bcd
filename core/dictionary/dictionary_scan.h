#pragma once
// The dictionary search: lists every record that holds the keyword, numbered, up to a
// limit, then a separator and the number of lines listed.

#include "core/dictionary/record_store.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Where the result lines go: the window's result list, or standard output.
class OutputLines {
public:
    virtual ~OutputLines() = default;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    /// Adds one line of Shift_JIS text at the end.
    virtual void Add(std::string_view line) = 0;
};

/// The result line of record i (EUC-JP): "[%6.6d] " and the record in Shift_JIS.
std::string ResultLine(std::size_t i, std::string_view record);
/// Adds the result line of record i (EUC-JP): "[%6.6d] " and the record in Shift_JIS.
void AddResultLine(OutputLines& Lines, std::size_t i, std::string_view record);
/// Adds the separator of 100 "=" and "<hits>Records HIT!".
void AddSummary(OutputLines& Lines, std::int32_t hits);

/// Text without its leading and trailing bytes 0x00-0x20 (spaces and controls).
std::string_view TrimControlBytes(std::string_view text);

/// Replaces Lines with the records of Dictionary (EUC-JP) that hold Keyword (Shift_JIS,
/// as typed: bytes 0x00-0x20 at either end do not count), each as "[%6.6d] " and the
/// record in Shift_JIS, until Lines holds LimitCount lines; then 100 "=" and
/// "<n>Records HIT!". An empty keyword leaves Lines empty. Returns n.
std::int32_t ScanDictionary(
    std::string_view Keyword, const RecordStore& Dictionary, bool IgnoreCase, std::int32_t LimitCount, OutputLines& Lines);
