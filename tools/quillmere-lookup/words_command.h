#pragma once
// The companion's --words: the word list of the window beside it.

#include "tools/quillmere-lookup/lookup_options.h"

#include <cstdint>

/// Prints the words of the list the options name, or exports them to the options'
/// exportFile; returns how many.
std::int32_t RunWordsCommand(const LookupOptions& options);
