#pragma once
// The companion's --json output: one JSON object a hit, a line each (JSON Lines).

#include "core/dictionary/record_store.h"
#include "core/search/smart_search.h"

#include <string>
#include <vector>

/// The hit as one line of JSON, UTF-8, without the line end: its record number, text,
/// tier, fields, and what it was matched by where that is not the keyword.
std::string JsonLine(const SmartHit& hit, const RecordStore& dictionary);
