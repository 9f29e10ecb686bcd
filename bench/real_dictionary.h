#pragma once
// The installed dictionary files, for measuring on real data: EDICT, and ENAMDICT
// for what is searched with names on; and the morphological analyser, as the programs
// open it.

#include "core/dictionary/record_store.h"
#include "core/language/shared_analyser.h"

#include <string>

/// The real dictionary's path (Debian package edict).
const std::string& RealDictionaryPath();
/// Whether it is there; when not, says so once on stderr.
bool HaveRealDictionary();
/// The real dictionary loaded once for the whole run.
const RecordStore& RealDictionary();

/// The real names dictionary's path (Debian package enamdict).
const std::string& RealNamesDictionaryPath();
/// Whether it is there (and EDICT too); when not, says so once on stderr.
bool HaveRealNamesDictionary();
/// The real names dictionary loaded once for the whole run.
const RecordStore& RealNamesDictionary();

/// The analyser of the whole run (its settings file, where one is needed, in a folder
/// under the system's temporary one); its Get() gives nothing when none is installed.
const SharedAnalyser& RealAnalyser();
