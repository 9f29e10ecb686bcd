#pragma once
// The companion's --read output: a line a word of the text, with its dictionary form,
// reading, pitch accent and best entry, as tab-separated text or as JSON Lines.

#include "core/search/read_entries.h"

#include <memory>
#include <optional>
#include <string>

class ReadPrinter {
public:
    virtual ~ReadPrinter() = default;
    virtual void Take(const ReadEntry& entry) = 0;
    /// After a text's last word; count of them.
    virtual void End(std::int32_t count) = 0;
};

/// Text: "surface TAB form TAB reading TAB accent TAB entry", the accent as
/// nucleus/morae and the entry as its result line, "-" for either where there is none.
/// JSON: an object a word, with its "surface", "form", "reading" (hiragana), "accent"
/// (the mora after which the pitch falls, 0 for none, null where unknown), "morae",
/// "pos", "grammatical", "record" and "text" (its best entry's, null where none). In a
/// batch, query names the line each answer reads; the answer ends with an empty line,
/// or {"query": ..., "count": N}.
std::unique_ptr<ReadPrinter> MakeReadPrinter(bool json, const std::optional<std::string>& query = {});
