#pragma once
// Where the kanji data is found: beside the program and in the data folder first, as
// the dictionary is, then where its Debian package puts it; and which package brings
// each, for the word a finder or panel says when one is missing.

#include <span>
#include <string>
#include <string_view>

enum class KanjiData { Dictionary, Radicals, Handwriting };

struct KanjiDataSource {
    /// The names looked for in each folder, best first, between ";".
    std::string_view names;
    /// The packages' files, best first, between ";".
    std::string_view packaged;
    /// What a user installs to have it, and what it is, for a message.
    std::string_view packages;
};

/// KANJIDIC2 before KANJIDIC; RADKFILE; the Japanese handwriting model.
const KanjiDataSource& SourceOf(KanjiData data);

/// The first of data's names found in the first folder (each ending with "/") that
/// holds one, else the first packaged file that is there, else the first packaged one,
/// whose load then says it is missing. An absolute name stands for itself.
std::string FindKanjiData(KanjiData data, std::span<const std::string> folders);
/// FindKanjiData beside the program, then in the data folder (app_files.h).
std::string KanjiDataFile(KanjiData data);
