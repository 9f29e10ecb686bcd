#pragma once
// The dictionaries of the command line as the search takes them: every --dict, the
// first (the main one) first, each read once, and the request the options make.

#include "core/search/search_request.h"
#include "core/search/searched_dictionary.h"
#include "tools/quillmere-lookup/lookup_options.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Every --dict, the first first.
std::vector<std::string> DictionaryFiles(const LookupOptions& options);

struct SearchedFiles {
    std::vector<std::unique_ptr<SearchedDictionary>> dictionaries;
    /// The same, as the search call takes them.
    std::vector<SearchedDictionary*> searched;
    /// Whether a --dict after the first was left out because it cannot be read.
    bool leftOut = false;
};

/// The --dict files as dictionaries, each named by its file's name (standard input by
/// "-"), read as they are searched and loaded under the terminal's bar when a search
/// needs their records. A file after the first that cannot be searched (missing,
/// unreadable, a folder, a FIFO or a device) is named on standard error and left out;
/// one that is a file searched already is left out without a word.
SearchedFiles OpenDictionaries(const LookupOptions& options);

/// The keyword as typed, in EUC-JP: --raw takes Shift_JIS bytes; otherwise it must be
/// UTF-8 (std::runtime_error otherwise). Nothing when it holds a character that EUC-JP
/// cannot hold.
std::optional<std::string> EncodedKeyword(const LookupOptions& options, std::string_view keyword);
/// The request the options make for keyword (EUC-JP, or nothing).
SearchRequest RequestOf(const LookupOptions& options, const std::optional<std::string>& keyword);
