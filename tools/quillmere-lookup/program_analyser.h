#pragma once
// The morphological analyser of this process, opened at its first use and kept: --read
// cuts texts with it, and JSON hits take their pitch accent from it.

#include "core/language/japanese_analyser.h"

/// The analyser, or nothing when no dictionary of it is installed.
const JapaneseAnalyser* ProgramAnalyser();
