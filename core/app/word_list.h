#pragma once
// The learner's word list: the records kept for review, in words.tsv in the data
// folder, one word a line, tab-separated UTF-8. A word is added by replacing the file
// with its old text and the new line in one step, so that a crash at any moment
// leaves the list as it was before or as it is after, never half a line. The list
// is exported for a flashcard program as front, reading, back and tags.

#include <cstdint>
#include <string>
#include <vector>

struct WordEntry {
    std::string headword;
    /// Empty for a word written in kana alone.
    std::string reading;
    std::vector<std::string> glosses;
    /// The short name of the dictionary the record came from ("edict").
    std::string dictionary;
    /// The record's number in that dictionary.
    std::size_t record = 0;
    /// The keyword whose search listed the record.
    std::string keyword;
    /// When it was kept: "YYYY-MM-DD".
    std::string date;

    bool operator==(const WordEntry&) const = default;
};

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
/// Throws std::runtime_error when the file is there but cannot be read.
std::vector<WordEntry> ReadWordList(const std::string& fileName);
/// Yields every word of the list to sink; returns the count.
std::int32_t ListWords(const std::string& fileName, WordSink& sink);

/// Adds word at the end of the list, unless the list holds it already: the same
/// headword and reading from the same dictionary, whatever found it and when. Returns
/// whether it was added. Throws std::runtime_error with the system's reason when the
/// list cannot be read or written; the file then stays as it was.
bool AddToWordList(const std::string& fileName, const WordEntry& word);

/// The words as a flashcard program imports them: one card a line, tab-separated
/// front (the headword), reading, back (the glosses) and tags (the dictionary), after
/// the header lines that name the separator and the tags column.
std::string FlashcardText(const std::vector<WordEntry>& words);
