// The word list, printed or exported; a list that is not there, or holds no word, is
// said on standard error, since an empty output alone tells the user nothing.
#include "tools/quillmere-lookup/words_command.h"

#include "core/app/word_export.h"
#include "core/app/word_list.h"
#include "core/os/path_kind.h"
#include "tools/quillmere-lookup/printer_choice.h"

#include <chrono>
#include <cstdio>

namespace {

// What the window's FILE > EXPORT WORD LIST writes, in the format the name ends with.
std::int32_t ExportWordsCommand(const LookupOptions& options)
{
    const std::vector<WordEntry> words = ReadWordList(options.dictionary);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    ExportWords(words, options.exportFile, *ExportFormatOf(options.exportFile), now.count());
    std::fprintf(stderr, "quillmere-lookup: %zu words exported to %s\n", words.size(), options.exportFile.c_str());
    return static_cast<std::int32_t>(words.size());
}

} // namespace

std::int32_t RunWordsCommand(const LookupOptions& options)
{
    if (!Exists(options.dictionary)) {
        std::fprintf(stderr, "quillmere-lookup: no word list yet (%s): the window keeps one with SEARCH > ADD TO WORD LIST\n",
            options.dictionary.c_str());
        return 0;
    }
    if (!options.exportFile.empty()) return ExportWordsCommand(options);
    const std::unique_ptr<WordSink> printer = WordPrinter({options.json, false});
    const std::int32_t listed = ListWords(options.dictionary, *printer);
    if (listed == 0) std::fprintf(stderr, "quillmere-lookup: the word list %s holds no word\n", options.dictionary.c_str());
    return listed;
}
