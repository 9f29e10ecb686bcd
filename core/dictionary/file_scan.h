#pragma once
// The dictionary search over a dictionary file as it is read, piece by piece, without
// building the record store: the companion's way, which saves the load's splitting
// and the memory of a whole copy. The lines and numbers are those ScanDictionary
// gives over a store loaded from the same file.

#include "core/dictionary/hit.h"
#include "core/dictionary/record_filter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// ScanDictionary over the records of the file fileName, read pieceBytes at a time.
/// Nothing, and no hit given, when the bytes read hold a CR: a lone CR is dropped
/// from its record, so the bytes are no longer the records, and the caller loads the
/// store instead. Throws std::runtime_error when the file cannot be read (naming it
/// and the reason), and std::range_error when it is 2 GiB or larger, as a load does.
std::optional<std::int32_t> ScanDictionaryFile(std::string_view Keyword, const std::string& fileName, bool IgnoreCase,
    std::int32_t LimitCount, HitSink& sink, const RecordFilter& filter = {}, std::size_t pieceBytes = std::size_t{1} << 17);
