#pragma once
// The morphological analyser of this process, opened at its first use and kept: --split
// and the ranked search cut sentences with it, --read cuts texts with it, and JSON hits
// take their pitch accent from it.

#include "core/language/shared_analyser.h"

/// The analyser, opened at the first Get() (by whichever thread of a batch asks first).
const SharedAnalyser& ProgramAnalysers();
/// The analyser, or nothing when no dictionary of it is installed.
const JapaneseAnalyser* ProgramAnalyser();
/// Says once a process, on standard error, that sentences are cut by the dictionary's
/// longest words as no analyser is installed.
void SayCutByLongestMatch();
