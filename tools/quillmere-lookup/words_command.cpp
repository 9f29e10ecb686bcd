// The word list, printed.
#include "tools/quillmere-lookup/words_command.h"

#include "core/app/word_list.h"
#include "tools/quillmere-lookup/printer_choice.h"

std::int32_t RunWordsCommand(const LookupOptions& options)
{
    const std::unique_ptr<WordSink> printer = WordPrinter({options.json, false});
    return ListWords(options.dictionary, *printer);
}
