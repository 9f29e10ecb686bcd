#pragma once
// The dictionary search over a dictionary file's bytes as they lie (mapped into
// memory), without building the record store: the companion's way, which saves the
// load's reading and splitting. The lines and numbers are those ScanDictionary gives
// over a store loaded from the same bytes.

#include "core/dictionary/dictionary_scan.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// ScanDictionary over the records of text (a dictionary file's bytes). Nothing, and
/// no line written, when text holds a CR: a lone CR is dropped from its record, so
/// the bytes are no longer the records, and the caller loads the store instead.
std::optional<std::int32_t> ScanDictionaryText(
    std::string_view Keyword, std::string_view text, bool IgnoreCase, std::int32_t LimitCount, OutputLines& Lines);
