#pragma once
// The companion's search of the dictionaries: one keyword, or a batch of them a line
// each. Both ask the one search call and print what it yields.

#include "tools/quillmere-lookup/lookup_options.h"

/// Searches the options' keyword; the exit status: 0 when something was listed, 1 when
/// nothing was, 2 when a dictionary was left out.
int RunSearchCommand(const LookupOptions& options);
/// Answers every line of the batch's input, in order, as a single search would answer
/// it; an empty line, or one that no record can hold, with no record. The answers are
/// made on a thread for each core and written out in order, each as soon as those
/// before it are, so that a program that writes a keyword can read its answer before
/// the next. The exit status as above, 2 also when a line could not be searched.
int RunBatchCommand(const LookupOptions& options);
