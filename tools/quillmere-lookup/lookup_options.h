#pragma once
// The companion's command line: the options it knows, the help made from them, and
// the parse of its arguments into one value.

#include "core/search/smart_search.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct LookupOptions {
    /// The dictionary as given; empty when --dict was not, for the caller's default.
    std::string dictionary;
    /// The files of --dict given again, searched beside the first as one list.
    std::vector<std::string> moreDictionaries;
    std::int32_t limit = 200;
    bool exactCase = false;
    bool raw = false;
    bool smart = false;
    std::optional<SearchMode> mode;
    /// Cut the keyword, a sentence, into words and list each word's best entry.
    bool split = false;
    bool json = false;
    /// Look up the kanji of the keyword in KANJIDIC instead of searching the dictionary.
    bool kanji = false;
    /// The kanji finder's questions, any of the first three together: the radicals the
    /// kanji holds (UTF-8, one a character), its stroke count, its SKIP code; or the
    /// file of a drawing's strokes (JSON), to recognise.
    std::string radicals;
    std::optional<int> strokes;
    std::optional<std::string> skip;
    std::optional<std::string> draw;
    /// Read the keyword, a text, word by word, each word with its best entry.
    bool read = false;
    /// Print the word list instead of searching.
    bool words = false;
    /// With words: the file to export the list to, in the format its name ends with.
    std::string exportFile;
    /// The file of a batch's keywords, one a line, "-" for standard input.
    std::optional<std::string> batch;
    bool help = false;
    bool where = false;
    std::string keyword;

    /// Whether a kanji is looked for by its parts or drawing instead of a keyword.
    bool FindsKanji() const { return !radicals.empty() || strokes || skip || draw; }
};

/// A command line the companion cannot take; printed with the usage.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The usage lines, printed at the top of the help and after a usage error.
extern const char* const LookupUsage;

/// Throws UsageError with a message that names what is wrong.
LookupOptions ParseLookupOptions(int argc, const char* const* argv);

/// The usage, what the program does, one entry an option, and the exit statuses.
std::string LookupHelp();

/// Every spelling of every option ("--dict", "-h", "--help"...), for the checks that
/// the completion and the manual page keep up with the parser.
std::vector<std::string> LookupOptionNames();
