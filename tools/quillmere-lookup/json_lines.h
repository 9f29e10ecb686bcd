#pragma once
// The companion's --json output: one JSON object a hit, a line each (JSON Lines), in
// UTF-8, with no separator or count.

#include "core/dictionary/hit.h"

class JsonLinePrinter final : public HitSink {
public:
    /// Prints the hit's record number, text, tier, fields, what it was matched by
    /// where that is not the keyword, and a ranked hit's score and its parts.
    void Take(const Hit& hit) override;
    void End(std::int32_t) override {}
};
