// The morphological analyser of this process.
#include "tools/quillmere-lookup/program_analyser.h"

#include "tools/quillmere-lookup/program_files.h"

#include <memory>

const JapaneseAnalyser* ProgramAnalyser()
{
    // Opened once, by whichever thread of a batch asks first.
    static const std::unique_ptr<JapaneseAnalyser> analyser = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), IndexFolder());
    return analyser.get();
}
