#pragma once
// The installed dictionary files, for measuring on real data: EDICT, and ENAMDICT
// for what is searched with names on.

#include "core/dictionary/record_store.h"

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
