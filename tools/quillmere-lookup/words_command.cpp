// The word list, printed; a list that is not there, or holds no word, is said on
// standard error, since an empty output alone tells the user nothing.
#include "tools/quillmere-lookup/words_command.h"

#include "core/app/word_list.h"
#include "tools/quillmere-lookup/printer_choice.h"

#include <cstdio>
#include <filesystem>

std::int32_t RunWordsCommand(const LookupOptions& options)
{
    std::error_code error;
    if (!std::filesystem::exists(options.dictionary, error)) {
        std::fprintf(stderr, "quillmere-lookup: no word list yet (%s): the window keeps one with SEARCH > ADD TO WORD LIST\n",
            options.dictionary.c_str());
        return 0;
    }
    const std::unique_ptr<WordSink> printer = WordPrinter({options.json, false});
    const std::int32_t listed = ListWords(options.dictionary, *printer);
    if (listed == 0) std::fprintf(stderr, "quillmere-lookup: the word list %s holds no word\n", options.dictionary.c_str());
    return listed;
}
