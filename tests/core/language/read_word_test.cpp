// A sentence read word by word with the analyser and naist-jdic (the setup installs both).
#include "core/language/read_word.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

// Sentences go through the analyser and ReadText, and the resulting words are turned into one line
// of text each, so that furigana, pitch and kind are compared at once. The analyser is opened once
// and shared by the tests; its work folder is declared first and so outlives it. Anything but
// naist-jdic throws, as the expected pitches are that dictionary's.
const JapaneseAnalyser& Analyser()
{
    static TempDir work;
    static const std::unique_ptr<JapaneseAnalyser> analyser
        = JapaneseAnalyser::Open(KnownAnalyserDictionaries(), work.Path().string());
    if (!analyser || analyser->DictionaryName() != "naist-jdic") throw std::runtime_error("naist-jdic is not installed");
    return *analyser;
}

// A word as a reader shows it: furigana in brackets, high morae in capitals' stead
// marked with ^, a grammatical word in parentheses.
std::string Shown(const ReadWord& word)
{
    std::string shown;
    for (const FuriganaPart& part : word.furigana)
        shown += part.reading.empty() ? part.text : part.text + "[" + part.reading + "]";
    // A word without pitch shows its furigana alone. Otherwise high and morae are read by the same
    // index: 学校, flat over four morae, gives _が^っ^こ^う.
    if (!word.high.empty()) {
        shown += " ";
        for (std::size_t i = 0; i < word.morae.size(); ++i) shown += (word.high[i] ? "^" : "_") + word.morae[i];
    }
    return word.grammatical ? "(" + shown + ")" : shown;
}

TEST(ReadText, GivesEachWordItsFuriganaAccentAndKind)
{
    std::vector<std::string> shown;
    for (const ReadWord& word : ReadText(Analyser(), "私は学校で本を読みました。")) shown.push_back(Shown(word));
    // The closing 。 has no entry here, since symbols are left out.
    EXPECT_EQ(shown,
        (std::vector<std::string>{"私[わたし] _わ^た^し", "(は _は)", "学校[がっこう] _が^っ^こ^う", "(で ^で)",
            "本[ほん] ^ほ_ん", "(を _を)", "読[よ]み ^よ_み", "(まし ^ま_し)", "(た _た)"}));
}

TEST(ReadText, HomophonesDifferInTheirPitch)
{
    const auto pitch = [](const char* word) {
        const std::vector<ReadWord> words = ReadText(Analyser(), word);
        // A word the analyser cuts up gives the number of pieces instead, so the failure tells
        // that from a wrong pitch.
        return words.size() == 1 ? Shown(words[0]) : "cut in " + std::to_string(words.size());
    };
    EXPECT_EQ(pitch("箸"), "箸[はし] ^は_し");
    EXPECT_EQ(pitch("橋"), "橋[はし] _は^し");
    EXPECT_EQ(pitch("雨"), "雨[あめ] ^あ_め");
    EXPECT_EQ(pitch("飴"), "飴[あめ] _あ^め");
}

TEST(ReadText, LeavesSymbolsOutAndKeepsWordsItDoesNotKnow)
{
    std::vector<std::string> surfaces;
    for (const ReadWord& word : ReadText(Analyser(), "「ねこ」🍣、ｘｙｚ")) surfaces.push_back(word.morpheme.surface);
    EXPECT_EQ(std::count(surfaces.begin(), surfaces.end(), "「"), 0);
    EXPECT_EQ(std::count(surfaces.begin(), surfaces.end(), "ねこ"), 1);
}

} // namespace
