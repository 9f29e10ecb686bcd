// The kanji of a text, from KANJIDIC2 or KANJIDIC.
#include "tools/quillmere-lookup/kanji_command.h"

#include "core/encoding/ansi_codepage.h"
#include "core/kanji/kanji_dictionary.h"
#include "tools/quillmere-lookup/printer_choice.h"
#include "tools/quillmere-lookup/standard_input.h"

#include <stdexcept>
#include <string>

// Checks that the text is valid UTF-8 before the dictionary is loaded, then lets the json option
// choose the printer and gives both to LookUpKanji, whose result is returned as the count.
std::int32_t RunKanjiCommand(const LookupOptions& options)
{
    if (!IsValidUtf8(options.keyword)) throw std::runtime_error("the text is not valid UTF-8");
    const KanjiDictionary kanji = KanjiDictionary::Load(ReadableFile(options.dictionary));
    const std::unique_ptr<KanjiSink> printer = KanjiPrinter({options.json, false});
    return LookUpKanji(kanji, options.keyword, *printer);
}
