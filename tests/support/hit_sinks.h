#pragma once
// Sinks that keep what a search handed over, for tests to look at: the result lines
// in Shift_JIS, as the list shows them, or the hits themselves.

#include "core/dictionary/hit.h"
#include "core/dictionary/owned_hit.h"
#include "core/dictionary/record_store.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SeedLines final : public HitSink {
public:
    /// keyword: EUC-JP, for the note of a deinflected hit.
    explicit SeedLines(std::string keyword = {}) : FKeyword(std::move(keyword)) {}
    void Take(const Hit& hit) override;
    void End(std::int32_t count) override;

    std::vector<std::string> lines;

private:
    std::string FKeyword;
};

/// The records of hits, in their order.
std::vector<std::size_t> RecordsOf(const std::vector<OwnedHit>& hits);

class CollectedHits final : public HitSink {
public:
    void Take(const Hit& hit) override;
    void End(std::int32_t count) override { ended = count; }

    std::vector<std::size_t> Records() const;

    std::vector<OwnedHit> hits;
    /// The count End gave, or -1 while it has not come.
    std::int32_t ended = -1;
};

/// The plain search for a keyword typed in Shift_JIS: trimmed, converted to EUC-JP
/// once, its result lines in Shift_JIS.
std::vector<std::string> SearchLines(std::string_view keyword, const RecordStore& store, bool ignoreCase, std::int32_t limit);
