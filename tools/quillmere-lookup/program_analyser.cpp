// The morphological analyser of this process.
#include "tools/quillmere-lookup/program_analyser.h"

#include "tools/quillmere-lookup/program_files.h"

#include <cstdio>
#include <mutex>

// Keeps one analyser holder for the whole process and tells at most once that sentences are cut
// without it. Both rest on once-only initialisation, so the threads of a batch may call in
// together.
const SharedAnalyser& ProgramAnalysers()
{
    // The dictionaries and the index folder are looked up at the first call only.
    static const SharedAnalyser analyser(KnownAnalyserDictionaries(), IndexFolder());
    return analyser;
}

const JapaneseAnalyser* ProgramAnalyser() { return ProgramAnalysers().Get(); }

void SayCutByLongestMatch()
{
    static std::once_flag said;
    std::call_once(said, [] {
        std::fprintf(stderr,
            "quillmere-lookup: no MeCab analyser dictionary is installed (open-jtalk-mecab-naist-jdic or "
            "mecab-ipadic-utf8): sentences are cut by the dictionary's longest words, which reads "
            "particles as nouns\n");
    });
}
