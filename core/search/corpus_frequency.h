#pragma once
// How often a word is met in running text, from a corpus: the costs of single words in
// the language model a kana–kanji converter learnt from text (Debian's libkkc-data),
// lower for a commoner word. Its words are keyed "reading/word", the reading in
// hiragana, an inflected word by the stem the corpus was cut at (たべ/食べ, かわい/可愛,
// い/行); 駅 costs 25039 there and 停留所 is not met at all, 友達 34659 and 友人 35162,
// where the analyser's costs put each pair the other way round.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class MappedFile;
class MarisaTrie;

class CorpusFrequencies {
public:
    /// What CostOf gives for a word the corpus does not hold.
    static constexpr std::uint16_t Unknown = 0xffff;

    /// The model in folder: data.1gram.index, a trie of the keys, and data.1gram, six
    /// bytes a key in the order of its id, the first two its cost (little-endian).
    /// Nothing when either is missing or the index is no trie.
    static std::unique_ptr<CorpusFrequencies> Open(const std::string& folder);
    /// The model Debian installs, opened at the first call from any thread; nothing
    /// when it is not installed.
    static const CorpusFrequencies* Installed();
    ~CorpusFrequencies();
    CorpusFrequencies(const CorpusFrequencies&) = delete;
    CorpusFrequencies& operator=(const CorpusFrequencies&) = delete;

    /// The cost of a word by its key, "reading/word" (UTF-8, the reading in hiragana);
    /// Unknown when the corpus does not hold it. Any thread, at once.
    std::uint16_t CostOf(std::string_view key) const;

private:
    CorpusFrequencies(std::unique_ptr<MappedFile> index, std::unique_ptr<MappedFile> records);

    std::unique_ptr<MappedFile> FIndexFile;
    std::unique_ptr<MappedFile> FRecordsFile;
    std::unique_ptr<MarisaTrie> FTrie;
};
