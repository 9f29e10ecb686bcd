// The analyser of a process, opened once.
#include "core/language/shared_analyser.h"

#include <utility>

SharedAnalyser::SharedAnalyser(std::span<const AnalyserDictionary> dictionaries, std::string workFolder)
    : FDictionaries(dictionaries.begin(), dictionaries.end()), FWorkFolder(std::move(workFolder))
{}

SharedAnalyser::~SharedAnalyser() = default;

const JapaneseAnalyser* SharedAnalyser::Get() const
{
    // Concurrent callers block here until the open returns. A null result counts as done, but an
    // exception leaves the flag unset, so the next call tries again.
    std::call_once(FOpened, [this] { FAnalyser = JapaneseAnalyser::Open(FDictionaries, FWorkFolder); });
    return FAnalyser.get();
}
