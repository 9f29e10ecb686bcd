// The word list's file: a header line, then a word a line with its fields apart by
// tabs: headword, reading, glosses (apart by "/", which no gloss of a record holds),
// dictionary, record number, keyword and date. Lines that begin with "#" and empty
// lines are no words, so a user may note things in the file.
#include "core/app/word_list.h"

#include "core/app/app_files.h"
#include "core/os/file_content.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace {

const char* const Header = "# Quillmere word list: headword, reading, glosses (apart by /), dictionary, record, keyword, date\n";
// Anki reads these lines as settings of the import and every other program that takes
// "#" lines as comments passes them by.
const char* const FlashcardHeader = "#separator:tab\n#html:false\n#tags column:4\n";

// A field of a line: a tab or a line break inside it would break the line apart.
std::string Field(std::string_view text)
{
    std::string field(text);
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return field;
}

std::string Joined(const std::vector<std::string>& texts, std::string_view between)
{
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += between;
        joined += Field(text);
    }
    return joined;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

std::string Line(const WordEntry& word)
{
    return Field(word.headword) + '\t' + Field(word.reading) + '\t' + Joined(word.glosses, "/") + '\t' + Field(word.dictionary)
        + '\t' + std::to_string(word.record) + '\t' + Field(word.keyword) + '\t' + Field(word.date);
}

WordEntry ParseLine(std::string_view line)
{
    const std::vector<std::string_view> fields = Split(line, '\t');
    const auto field = [&](std::size_t i) { return i < fields.size() ? std::string(fields[i]) : std::string(); };
    WordEntry word;
    word.headword = field(0);
    word.reading = field(1);
    if (fields.size() > 2 && !fields[2].empty())
        for (const std::string_view gloss : Split(fields[2], '/')) word.glosses.emplace_back(gloss);
    word.dictionary = field(3);
    const std::string record = field(4);
    std::from_chars(record.data(), record.data() + record.size(), word.record);
    word.keyword = field(5);
    word.date = field(6);
    return word;
}

std::vector<WordEntry> ParseList(std::string_view text)
{
    std::vector<WordEntry> words;
    for (std::string_view line : Split(text, '\n')) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty() && !line.starts_with('#')) words.push_back(ParseLine(line));
    }
    return words;
}

bool SameWord(const WordEntry& a, const WordEntry& b)
{
    return a.headword == b.headword && a.reading == b.reading && a.dictionary == b.dictionary;
}

// The list's text, or nothing when there is no list yet.
std::optional<std::string> ListText(const std::string& fileName)
{
    if (std::optional<std::string> text = ReadFileContent(fileName)) return text;
    std::error_code error;
    if (!std::filesystem::exists(fileName, error) && !error) return std::nullopt;
    throw std::runtime_error("Cannot read the word list \"" + fileName + "\"");
}

} // namespace

std::string WordListFile() { return DataPath + WordListName; }

std::vector<WordEntry> ReadWordList(const std::string& fileName) { return ParseList(ListText(fileName).value_or("")); }

std::int32_t ListWords(const std::string& fileName, WordSink& sink)
{
    std::int32_t count = 0;
    for (const WordEntry& word : ReadWordList(fileName)) {
        sink.Take(word);
        ++count;
    }
    sink.End(count);
    return count;
}

bool AddToWordList(const std::string& fileName, const WordEntry& word)
{
    // The text as it is, kept byte for byte: what the user wrote in it stays.
    std::string text = ListText(fileName).value_or(Header);
    const std::string line = Line(word);
    const WordEntry stored = ParseLine(line); // as the file will give it back
    for (const WordEntry& kept : ParseList(text))
        if (SameWord(kept, stored)) return false;
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    text += line + '\n';
    if (const std::optional<std::string> failure = ReplaceFileContent(fileName, text))
        throw std::runtime_error("Cannot save the word list \"" + fileName + "\": " + *failure);
    return true;
}

std::string FlashcardText(const std::vector<WordEntry>& words)
{
    std::string text = FlashcardHeader;
    for (const WordEntry& word : words) {
        std::string tag = Field(word.dictionary);
        for (char& c : tag)
            if (c == ' ') c = '_'; // tags are apart by spaces
        text += Field(word.headword) + '\t' + Field(word.reading) + '\t' + Joined(word.glosses, "; ") + '\t' + tag + '\n';
    }
    return text;
}
