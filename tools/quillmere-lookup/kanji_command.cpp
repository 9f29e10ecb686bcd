// The kanji of a text, from KANJIDIC.
#include "tools/quillmere-lookup/kanji_command.h"

#include "core/dictionary/kanji_dictionary.h"
#include "core/encoding/ansi_codepage.h"
#include "core/encoding/euc_codec.h"
#include "tools/quillmere-lookup/printer_choice.h"
#include "tools/quillmere-lookup/standard_input.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Each character on its own, so that one that EUC-JP cannot hold (an emoji, say) does
// not keep the kanji around it from being looked up.
std::string EucOfEachCharacter(std::string_view utf8)
{
    std::string euc;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (const auto character = Utf8ToEuc(utf8.substr(pos, length))) euc += *character;
        pos += length;
    }
    return euc;
}

} // namespace

std::int32_t RunKanjiCommand(const LookupOptions& options)
{
    if (!IsValidUtf8(options.keyword)) throw std::runtime_error("the text is not valid UTF-8");
    const KanjiDictionary kanji = KanjiDictionary::Load(ReadableFile(options.dictionary));
    const std::unique_ptr<KanjiSink> printer = KanjiPrinter({options.json, false});
    return LookUpKanji(kanji, EucOfEachCharacter(options.keyword), *printer);
}
