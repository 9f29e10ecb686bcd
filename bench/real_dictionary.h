#pragma once
// The installed dictionary file, for measuring on real data.

#include "core/dictionary/record_store.h"

#include <string>

/// The real dictionary's path (Debian package edict).
const std::string& RealDictionaryPath();
/// Whether it is there; when not, says so once on stderr.
bool HaveRealDictionary();
/// The real dictionary loaded once for the whole run.
const RecordStore& RealDictionary();
