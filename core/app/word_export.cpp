// The text exports. A field never holds a tab or a line break, which would cut the
// line; the senses of a word stand on its one line, numbered.
#include "core/app/word_export.h"

#include "core/app/anki_deck.h"
#include "core/os/file_content.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Anki reads these lines as settings of the import.
const char* const AnkiHeader = "#separator:tab\n#html:false\n#tags column:4\n";

std::string Field(std::string_view text)
{
    std::string field(text);
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return field;
}

std::string Tag(std::string_view dictionary)
{
    std::string tag = Field(dictionary);
    std::replace(tag.begin(), tag.end(), ' ', '_'); // tags are apart by spaces
    return tag;
}

bool EndsWith(const std::string& name, std::string_view ending)
{
    if (name.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// What the notes column holds: where the word was met, what the learner noted, and
// which record of which dictionary it is.
std::string Notes(const WordEntry& word)
{
    std::string notes;
    for (const std::string& part : {word.sentence, word.note, word.dictionary + " " + std::to_string(word.record)})
        if (!part.empty()) notes += (notes.empty() ? "" : " | ") + part;
    return Field(notes);
}

} // namespace

std::optional<ExportFormat> ExportFormatOf(const std::string& fileName)
{
    if (EndsWith(fileName, ".apkg")) return ExportFormat::AnkiDeck;
    if (EndsWith(fileName, ".txt")) return ExportFormat::AnkiText;
    if (EndsWith(fileName, ".tsv")) return ExportFormat::Plain;
    return std::nullopt;
}

std::string SensesLine(const WordEntry& word)
{
    const std::vector<SenseGlosses> senses = SensesOf(word);
    std::string line;
    for (std::size_t i = 0; i < senses.size(); ++i) {
        if (!line.empty()) line += ' ';
        if (senses.size() > 1) line += std::to_string(i + 1) + ". ";
        if (!senses[i].tags.empty()) line += '(' + senses[i].tags + ") ";
        for (std::size_t j = 0; j < senses[i].glosses.size(); ++j) line += (j > 0 ? "; " : "") + senses[i].glosses[j];
    }
    if (word.common) line += " (P)";
    return Field(line);
}

std::string AnkiText(const std::vector<WordEntry>& words)
{
    std::string text = AnkiHeader;
    for (const WordEntry& word : words)
        text += Field(word.headword) + '\t' + Field(word.reading) + '\t' + SensesLine(word) + '\t' + Tag(word.dictionary) + '\n';
    return text;
}

std::string PlainText(const std::vector<WordEntry>& words)
{
    std::string text;
    for (const WordEntry& word : words)
        text += Field(word.headword) + '\t' + Field(word.reading) + '\t' + SensesLine(word) + '\t' + Notes(word) + '\n';
    return text;
}

void ExportWords(const std::vector<WordEntry>& words, const std::string& fileName, ExportFormat format, std::int64_t secondsNow)
{
    const std::string bytes = format == ExportFormat::AnkiDeck ? AnkiDeck(words, secondsNow)
        : format == ExportFormat::AnkiText                     ? AnkiText(words)
                                                               : PlainText(words);
    if (const Outcome<> written = ReplaceFileContent(fileName, bytes); !written)
        throw std::runtime_error("Cannot write \"" + fileName + "\": " + written.Reason());
}
