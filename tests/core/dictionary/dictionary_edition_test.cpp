// The edition a dictionary's header line names.
#include "core/dictionary/dictionary_edition.h"

#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Feeds header lines and other records to DictionaryEdition and expects the date after "Created:",
// or no value where there is no whole date. The made-up records run everywhere; the installed
// dictionary is checked only where it is present.
TEST(DictionaryEdition, IsTheDateTheHeaderNames)
{
    const struct {
        const char* name;
        std::string record;
        // No value differs from an empty string here: a date cut short, such as "2021-02", must
        // give nullopt and not the part that was there.
        std::optional<std::string> edition;
    } cases[] = {
        {"EDICT",
            Euc("　？？？ /EDICT, EDICT_SUB(P), EDICT2 Japanese-English Electronic Dictionary Files/Copyright "
                "Electronic Dictionary Research & Development Group - 2021/Created: 2021-02-03/"),
            "2021-02-03"},
        {"ENAMDICT", Euc("　？？？ /ENAMDICT - Japanese Proper Name Dictionary File/Created: 2019-12-31/"), "2019-12-31"},
        {"a record, no header", Euc("１０進２進変換 [じっしんにしんへんかん] /(n) decimal to binary conversion/"), std::nullopt},
        {"a date cut short", "/Created: 2021-02", std::nullopt},
        {"no date", "/Created: yesterday/", std::nullopt},
        {"an empty record", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DictionaryEdition(c.record), c.edition) << c.name;
}

TEST(DictionaryEdition, OfTheRealDictionary)
{
    const std::string real = QUILLMERE_REAL_DICTIONARY;
    if (!std::filesystem::exists(real)) GTEST_SKIP() << real << " is not installed (Debian package edict)";
    // Binary, so that the EUC-JP bytes arrive unchanged; only the first line, the header, is
    // needed.
    std::ifstream file(real, std::ios::binary);
    std::string header;
    std::getline(file, header);
    EXPECT_EQ(DictionaryEdition(header), "2021-02-03");
}

} // namespace
