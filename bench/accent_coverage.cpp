// How many of the dictionary's common entries (marked (P)) get a pitch accent from the
// analyser's dictionary: a report, not a timing of a search. Prints the count, the
// share and how long it took for all of them.
//   build/bin/quillmere-accent-coverage
#include "bench/real_dictionary.h"
#include "core/encoding/euc_codec.h"
#include "core/language/entry_accent.h"
#include "core/search/record_fields.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

int main()
{
    if (!HaveRealDictionary()) return 1;
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "quillmere-accent-coverage";
    std::filesystem::create_directories(work);
    const auto analyser = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), work.string());
    if (!analyser || analyser->DictionaryName() != "naist-jdic") {
        std::fprintf(stderr, "the analyser's dictionary naist-jdic (open-jtalk-mecab-naist-jdic) is not installed\n");
        return 1;
    }
    const RecordStore& dictionary = RealDictionary();
    RecordFields fields;
    std::size_t common = 0, accented = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < dictionary.Count(); ++i) {
        fields.Parse(dictionary[i]);
        if (!fields.common || fields.headwords.empty()) continue;
        ++common;
        const std::string headword = EucToUtf8(fields.headwords[0]);
        const std::string reading = fields.readings.empty() ? std::string() : EucToUtf8(fields.readings[0]);
        if (EntryAccent(*analyser, headword, reading)) ++accented;
    }
    const auto spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("(P) entries with a pitch accent: %zu of %zu, %.1f %% (%.0f ms for all of them)\n", accented, common,
        100.0 * static_cast<double>(accented) / static_cast<double>(common), spent);
    return 0;
}
