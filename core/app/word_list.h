#pragma once
// The learner's word list: the records kept for review, in words.tsv in the data
// folder, one word a line, tab-separated UTF-8. Every change replaces the file with
// its old text and the change in one step, so that a crash at any moment leaves the
// list as it was before or as it is after, never half a line; and every change is
// made under a lock on the list's folder, so that two windows changing the list at
// once each see the other's words and none is lost.

#include <cstdint>
#include <string>
#include <vector>

/// How a word's glosses fall into senses: the number of glosses of the sense, in
/// order, and the tags written before them ("n", "uk", "vs"), apart by ",".
struct WordSense {
    std::size_t glossCount = 0;
    std::string tags;

    bool operator==(const WordSense&) const = default;
};

struct WordEntry {
    std::string headword;
    /// Empty for a word written in kana alone.
    std::string reading;
    /// Every gloss of every sense, in order, without its tags.
    std::vector<std::string> glosses;
    /// The short name of the dictionary the record came from ("edict").
    std::string dictionary;
    /// The record's number in that dictionary.
    std::size_t record = 0;
    /// The keyword whose search listed the record.
    std::string keyword;
    /// When it was kept: "YYYY-MM-DD".
    std::string date;
    /// The senses the glosses make; none for a word kept before senses were (its
    /// glosses are then one sense without tags).
    std::vector<WordSense> senses{};
    /// Marked (P): a common word.
    bool common = false;
    /// The sentence the word was met in, when it was added from one.
    std::string sentence{};
    /// What the learner wrote of the word.
    std::string note{};
    /// How often a search has listed the word since it was kept.
    std::int32_t lookups = 0;

    bool operator==(const WordEntry&) const = default;
};

/// The senses of word as lists of glosses with their tags: those it keeps, or all its
/// glosses as one sense.
struct SenseGlosses {
    std::vector<std::string> glosses;
    std::string tags;
};
std::vector<SenseGlosses> SensesOf(const WordEntry& word);

/// Whether a and b are the same word of the list: the same headword and reading from
/// the same dictionary, whatever found them and when.
bool SameWord(const WordEntry& a, const WordEntry& b);

/// Lists the words of a list one at a time, as a search lists its hits.
class WordSink {
public:
    virtual ~WordSink() = default;
    virtual void Take(const WordEntry& word) = 0;
    /// After the last word, the number of them.
    virtual void End(std::int32_t count) = 0;
};

inline constexpr const char* WordListName = "words.tsv";

/// WordListName in the data folder (DataPath).
std::string WordListFile();

/// The words of the list in fileName, oldest first; none when there is no file yet.
/// Bytes that are no UTF-8 (a list edited by hand) come as U+FFFD, the file stays as
/// it is. Throws std::runtime_error when the file is there but cannot be read.
std::vector<WordEntry> ReadWordList(const std::string& fileName);
/// Yields every word of the list to sink; returns the count.
std::int32_t ListWords(const std::string& fileName, WordSink& sink);

// The changes. Each throws std::runtime_error with the system's reason when the list
// cannot be read, locked or written; the file then stays as it was. Lines the user
// wrote in the file stay byte for byte, those of the words not changed too.

/// Adds word at the end of the list unless the list holds it already (SameWord).
/// Returns whether it was added.
bool AddToWordList(const std::string& fileName, const WordEntry& word);
/// Takes the word (SameWord) out of the list; returns whether it was there.
bool RemoveFromWordList(const std::string& fileName, const WordEntry& word);
/// Sets the note of the word (SameWord); returns whether it was there.
bool SetWordNote(const std::string& fileName, const WordEntry& word, const std::string& note);
/// Counts one look-up of each word of the list that is among listed (SameWord);
/// returns how many it counted. The file is not written when none is kept.
std::size_t CountLookUps(const std::string& fileName, const std::vector<WordEntry>& listed);
