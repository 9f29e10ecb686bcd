#pragma once
// Output lines that are counted, not kept, so that only the search is measured.

#include "core/dictionary/dictionary_scan.h"

#include <benchmark/benchmark.h>

class CountedLines final : public OutputLines {
public:
    void Clear() override { FCount = 0; }
    int Count() const override { return FCount; }
    void Add(std::string_view line) override
    {
        benchmark::DoNotOptimize(line.data());
        ++FCount;
    }

private:
    int FCount = 0;
};
