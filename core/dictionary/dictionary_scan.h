#pragma once
// The dictionary search: every record that holds the keyword, in record order, up to
// a limit, handed to a sink as hits.

#include "core/dictionary/hit.h"
#include "core/dictionary/record_filter.h"
#include "core/dictionary/record_store.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Text without its leading and trailing bytes 0x00-0x20 (spaces and controls).
std::string_view TrimControlBytes(std::string_view text);

/// Hands sink the records of Dictionary (EUC-JP) that hold Keyword (EUC-JP, trimmed),
/// in record order, each with the places the keyword stands in it, until LimitCount
/// hits are listed; then sink.End. The limit is tested after every record, matched or
/// not, so a limit of 0 or less tests record 0 alone. An empty keyword lists nothing,
/// not even the End. Returns the number of hits. When total is given, the same pass
/// goes on past the limit and counts every record that holds the keyword. A filter
/// lists only the records it keeps, as its tier.
std::int32_t ScanDictionary(std::string_view Keyword, const RecordStore& Dictionary, bool IgnoreCase, std::int32_t LimitCount,
    HitSink& sink, std::size_t* total = nullptr, const RecordFilter& filter = {});
