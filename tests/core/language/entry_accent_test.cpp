// An entry's pitch accent from naist-jdic (the setup installs it).
#include "core/language/entry_accent.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Each headword is analysed and its accent given only when the analyser sees one word with the
// reading asked for; in other cases the answer is nullopt. An accent is written as nucleus and
// morae, so 箸 with {1, 2} is high on the first of two morae.
TEST(EntryAccent, OnlyTheWordTheEntryIsReadAsItReadsIt)
{
    TempDir work;
    const auto analyser = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), work.Path().string());
    // The accents below are naist-jdic's, so another dictionary opened in its place must stop the
    // test here.
    ASSERT_TRUE(analyser && analyser->DictionaryName() == "naist-jdic");
    const struct {
        const char* headword;
        const char* reading;
        std::optional<PitchAccent> accent;
    } cases[] = {
        {"箸", "はし", PitchAccent{1, 2}},
        {"橋", "はし", PitchAccent{2, 2}},
        {"日本語", "にほんご", PitchAccent{0, 4}},
        {"食べる", "たべる", PitchAccent{2, 3}},
        {"箸", "ちょ", std::nullopt}, // another reading of the headword
        {"猫舌好き", "ねこじたずき", std::nullopt}, // two words to the analyser
        {"", "", std::nullopt},
    };
    for (const auto& [headword, reading, accent] : cases) {
        EXPECT_EQ(EntryAccent(*analyser, headword, reading), accent) << headword << " " << reading;
    }
    EXPECT_EQ(EntryAccent(*analyser, "もの", ""), EntryAccent(*analyser, "もの", "もの")) << "a kana headword is its own reading";
}

} // namespace
