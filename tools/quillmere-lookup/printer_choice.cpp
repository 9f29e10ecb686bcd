// The printer chosen by the options.
#include "tools/quillmere-lookup/printer_choice.h"

#include "tools/quillmere-lookup/json_lines.h"
#include "tools/quillmere-lookup/kanji_printer.h"
#include "tools/quillmere-lookup/result_printer.h"
#include "tools/quillmere-lookup/word_printer.h"

// Turns the options' print form into the sink that a search, a kanji lookup or a word list writes
// to. JSON is chosen before anything else, so raw counts for hits alone and only without JSON.
// Each call makes a new printer, which the caller owns.
std::unique_ptr<HitSink> HitPrinter(const PrintForm& form, const std::string& keyword, const std::optional<BatchQuery>& query)
{
    // The text form ignores query, so a batch line's failure is not printed here and has to be
    // told another way.
    if (!form.json) return std::make_unique<ResultLinePrinter>(keyword, form.raw);
    if (query) return std::make_unique<JsonLinePrinter>(query->line, query->failure, form.accents);
    return std::make_unique<JsonLinePrinter>(form.accents);
}

std::unique_ptr<KanjiSink> KanjiPrinter(const PrintForm& form)
{
    if (form.json) return std::make_unique<KanjiJsonPrinter>();
    return std::make_unique<KanjiTextPrinter>();
}

std::unique_ptr<WordSink> WordPrinter(const PrintForm& form)
{
    if (form.json) return std::make_unique<WordJsonPrinter>();
    return std::make_unique<WordTextPrinter>();
}
