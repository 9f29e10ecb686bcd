// Word list entries on standard output.
#include "tools/quillmere-lookup/word_printer.h"

#include "tools/quillmere-lookup/output.h"

#include <nlohmann/json.hpp>

void WordTextPrinter::Take(const WordEntry& word)
{
    std::string line = word.headword;
    if (!word.reading.empty()) line += " [" + word.reading + "]";
    line += " /";
    // Each gloss brings its closing slash: cat and kitty give "/cat/kitty/", no glosses a lone
    // "/".
    for (const std::string& gloss : word.glosses) line += gloss + "/";
    line += "  (" + word.dictionary + " " + std::to_string(word.record);
    // An empty field drops its comma too: without a keyword the tail is "(edict 1, 2025-01-02)".
    for (const std::string* more : {&word.keyword, &word.date})
        if (!more->empty()) line += ", " + *more;
    PrintLine(line + ")");
}

void WordJsonPrinter::Take(const WordEntry& word)
{
    // Keys keep the order of assignment, where plain json would sort them.
    nlohmann::ordered_json line;
    line["headword"] = word.headword;
    line["reading"] = word.reading;
    line["glosses"] = word.glosses;
    line["dictionary"] = word.dictionary;
    line["record"] = word.record;
    line["keyword"] = word.keyword;
    line["date"] = word.date;
    // Without an indent dump() gives one line, with line breaks inside strings escaped.
    PrintLine(line.dump()); // the list gives UTF-8 alone, whatever bytes the file holds
}
