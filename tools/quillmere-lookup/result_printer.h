#pragma once
// The companion's text output: the result lines as the window lists them (record
// number and record, then a separator and the count), in UTF-8, or as Shift_JIS
// bytes for --raw.

#include "core/dictionary/hit.h"

#include <string>
#include <string_view>

class ResultLinePrinter final : public HitSink {
public:
    /// keyword: as typed, in EUC-JP, for the note of a deinflected hit.
    ResultLinePrinter(std::string_view keyword, bool raw) : FKeyword(keyword), FRaw(raw) {}

    void Take(const Hit& hit) override;
    void End(std::int32_t count) override;

private:
    void Print(std::string_view euc) const;

    std::string FKeyword;
    bool FRaw;
};
