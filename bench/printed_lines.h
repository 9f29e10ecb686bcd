#pragma once
// A sink that makes each hit's result line in UTF-8, as the companion prints it, and
// counts them without keeping them, so that the search and its printing are measured.

#include "core/dictionary/hit.h"
#include "core/dictionary/result_lines.h"
#include "core/encoding/euc_codec.h"

#include <benchmark/benchmark.h>

class PrintedLines final : public HitSink {
public:
    void Take(const Hit& hit) override
    {
        const std::string line = EucToUtf8(ResultLine(hit, {}));
        benchmark::DoNotOptimize(line.data());
        ++FCount;
    }
    void End(std::int32_t) override { FCount += 2; }
    int Count() const { return FCount; }

private:
    int FCount = 0;
};
