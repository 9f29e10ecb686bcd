// A record as a word of the list: the first headword and reading, every sense with
// its glosses and tags, whatever parentheses the glosses hold.
#include "core/app/word_of_record.h"

#include "core/encoding/euc_codec.h"

#include <gtest/gtest.h>

namespace {

// Takes records in EUC-JP through WordOfRecord and compares the whole entry with the one its table
// row describes, so a single wrong field fails the row.
TEST(WordOfRecord, KeepsEverySenseWithItsTags)
{
    const struct {
        const char* record;
        std::string headword;
        std::string reading;
        std::vector<std::string> glosses;
        // Each sense is a number of glosses and their tags, and the numbers share out the flat
        // gloss list in order: for 行く, 2 covers "to go" and "to move (towards)", and 1 covers "to
        // pass".
        std::vector<WordSense> senses;
        // True where the record has a (P) mark, which is kept neither as a gloss nor in the
        // headword or reading.
        bool common;
    } cases[] = {
        {"猫額 [ねこびたい] /(n) (as small as a) cat's forehead/", "猫額", "ねこびたい", {"(as small as a) cat's forehead"},
            {{1, "n"}}, false},
        {"あの人(P);彼の人 [あのひと] /(pn) he/she/(P)/EntL1000440X/", "あの人", "あのひと", {"he", "she"}, {{2, "pn"}}, true},
        {"猫 [ねこ] /(n) (1) cat/(n) (2) (uk) (col) bottom/(3) {comp} cat command/", "猫", "ねこ",
            {"cat", "bottom", "cat command"}, {{1, "n"}, {1, "n,uk,col"}, {1, "comp"}}, false},
        {"如是我聞 [にょぜがもん] /(exp) (thus I have heard)/", "如是我聞", "にょぜがもん", {"(thus I have heard)"}, {{1, "exp"}},
            false},
        {"行く(P);往く [いく(P);ゆく(行く)] /(v5k-s,vi) (1) to go/to move (towards)/(2) (uk) to pass/", "行く", "いく",
            {"to go", "to move (towards)", "to pass"}, {{2, "v5k-s,vi"}, {1, "uk"}}, true},
        {"ねこ /cat/", "ねこ", "", {"cat"}, {{1, ""}}, false},
        {"no glosses at all", "no glosses at all", "", {}, {}, false},
    };
    for (const auto& c : cases) {
        WordEntry expected{c.headword, c.reading, c.glosses, "edict", 7, "key", "2025-01-02", c.senses, c.common};
        EXPECT_EQ(WordOfRecord(*Utf8ToEuc(c.record), "edict", 7, "key", "2025-01-02"), expected) << c.record;
    }
}

} // namespace
