#pragma once
// The companion's --read: a text read word by word, each word with its best entry.

#include "tools/quillmere-lookup/lookup_options.h"

/// Prints the words of the options' keyword, or of each line of a batch; returns the
/// exit status. Without the analyser's dictionary it says which package brings one.
int RunReadCommand(const LookupOptions& options);
