// The word list's file: a header line, then a word a line with its fields apart by
// tabs: headword, reading, glosses (apart by "/", which no gloss of a record holds),
// dictionary, record number, keyword, date; then, where the word has them, its senses,
// "P" for a common word, the sentence it was met in, the note and the number of
// look-ups. A list written before the last five fields were kept has seven fields a
// line and is read as it is. Lines that begin with "#" and empty lines are no words,
// so a user may note things in the file.
#include "core/app/word_list.h"

#include "core/app/app_files.h"
#include "core/encoding/ansi_codepage.h"
#include "core/encoding/split_fields.h"
#include "core/os/file_content.h"
#include "core/os/folder_lock.h"
#include "core/os/path_kind.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace {

const char* const Header = "# Quillmere word list: headword, reading, glosses (apart by /), dictionary, record, keyword, date, "
                           "senses, common, sentence, note, look-ups\n";
const char* const Replacement = "\xEF\xBF\xBD";

// A field of a line: a tab or a line break inside it would break the line apart.
std::string Field(std::string_view text)
{
    std::string field(text);
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return field;
}

// A field as read: what is no UTF-8 becomes U+FFFD, a byte at a time, so that every
// reader of the list (a window, a terminal, a JSON reader) is given text.
std::string TextField(std::string_view bytes)
{
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length <= bytes.size() && IsValidUtf8(bytes.substr(i, length))) {
            text.append(bytes.substr(i, length));
            i += length;
        } else {
            text += Replacement;
            ++i;
        }
    }
    return text;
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

template <typename Number> Number NumberOf(std::string_view text)
{
    Number number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// "2:n,vs|1:uk": each sense's gloss count and tags.
std::string SensesField(const std::vector<WordSense>& senses)
{
    std::string field;
    for (const WordSense& sense : senses) {
        if (!field.empty()) field += '|';
        field += std::to_string(sense.glossCount);
        if (!sense.tags.empty()) field += ':' + Field(sense.tags);
    }
    return field;
}

std::vector<WordSense> ParseSenses(std::string_view field)
{
    std::vector<WordSense> senses;
    if (field.empty()) return senses;
    for (const std::string_view sense : SplitFields(field, '|')) {
        const std::size_t colon = sense.find(':');
        senses.push_back({NumberOf<std::size_t>(sense.substr(0, colon)),
            colon == std::string_view::npos ? std::string() : TextField(sense.substr(colon + 1))});
    }
    return senses;
}

std::string Line(const WordEntry& word)
{
    std::string line = Field(word.headword) + '\t' + Field(word.reading) + '\t' + Joined(word.glosses, "/") + '\t'
        + Field(word.dictionary) + '\t' + std::to_string(word.record) + '\t' + Field(word.keyword) + '\t' + Field(word.date);
    // The fields that came later stand only where the word has them: a word kept as
    // an older version kept it is written as that version wrote it.
    const std::string later[] = {SensesField(word.senses), word.common ? "P" : "", Field(word.sentence), Field(word.note),
        word.lookups > 0 ? std::to_string(word.lookups) : ""};
    std::size_t used = std::size(later);
    while (used > 0 && later[used - 1].empty()) --used;
    for (std::size_t i = 0; i < used; ++i) line += '\t' + later[i];
    return line;
}

WordEntry ParseLine(std::string_view line)
{
    const std::vector<std::string_view> fields = SplitFields(line, '\t');
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    WordEntry word;
    word.headword = TextField(field(0));
    word.reading = TextField(field(1));
    if (!field(2).empty())
        for (const std::string_view gloss : SplitFields(field(2), '/')) word.glosses.push_back(TextField(gloss));
    word.dictionary = TextField(field(3));
    word.record = NumberOf<std::size_t>(field(4));
    word.keyword = TextField(field(5));
    word.date = TextField(field(6));
    word.senses = ParseSenses(field(7));
    word.common = field(8) == "P";
    word.sentence = TextField(field(9));
    word.note = TextField(field(10));
    word.lookups = NumberOf<std::int32_t>(field(11));
    return word;
}

bool IsWordLine(std::string_view line) { return !line.empty() && !line.starts_with('#'); }

// The list's text, or nothing when there is no list yet.
std::optional<std::string> ListText(const std::string& fileName)
{
    if (Outcome<std::string> text = ReadFileContent(fileName)) return std::move(*text);
    if (KindOf(fileName) == PathKind::Missing) return std::nullopt;
    throw std::runtime_error("Cannot read the word list \"" + fileName + "\"");
}

// The list as lines, each word's line with its word, so that a change rewrites the
// lines it changes and leaves every other as it was.
struct ListLines {
    std::vector<std::string> lines;
    std::vector<std::optional<WordEntry>> words; // one a line; nothing for a line that is no word

    explicit ListLines(std::string_view text)
    {
        if (text.ends_with('\n')) text.remove_suffix(1);
        if (text.empty()) return;
        for (std::string_view line : SplitFields(text, '\n')) {
            lines.emplace_back(line);
            if (line.ends_with('\r')) line.remove_suffix(1);
            words.push_back(IsWordLine(line) ? std::optional(ParseLine(line)) : std::nullopt);
        }
    }

    std::string Text() const
    {
        std::string text;
        for (const std::string& line : lines) text += line + '\n';
        return text;
    }

    // The line of the word, or npos.
    std::size_t Find(const WordEntry& word) const
    {
        for (std::size_t i = 0; i < words.size(); ++i)
            if (words[i] && SameWord(*words[i], word)) return i;
        return std::string::npos;
    }

    void Set(std::size_t i, const WordEntry& word)
    {
        lines[i] = Line(word);
        words[i] = word;
    }
};

// Reads the list, lets change change it and replaces the file when it did, all while
// the list's folder is locked: another window's change between the read and the
// replacement would otherwise be lost.
bool ChangeList(const std::string& fileName, const std::function<bool(ListLines&)>& change)
{
    const FolderLock lock(std::filesystem::path(fileName).parent_path().string());
    const std::optional<std::string> text = ListText(fileName);
    ListLines list(text.value_or(Header));
    if (!change(list)) return false;
    if (const Outcome<> written = ReplaceFileContent(fileName, list.Text()); !written)
        throw std::runtime_error("Cannot save the word list \"" + fileName + "\": " + written.Reason());
    return true;
}

} // namespace

bool SameWord(const WordEntry& a, const WordEntry& b)
{
    return a.headword == b.headword && a.reading == b.reading && a.dictionary == b.dictionary;
}

std::vector<SenseGlosses> SensesOf(const WordEntry& word)
{
    std::vector<SenseGlosses> senses;
    std::size_t next = 0;
    for (const WordSense& sense : word.senses) {
        SenseGlosses glosses{{}, sense.tags};
        for (std::size_t i = 0; i < sense.glossCount && next < word.glosses.size(); ++i)
            glosses.glosses.push_back(word.glosses[next++]);
        senses.push_back(std::move(glosses));
    }
    // Glosses the senses do not cover (a list edited by hand, or kept before senses
    // were) are a sense of their own: none is lost.
    if (next < word.glosses.size())
        senses.push_back({std::vector<std::string>(word.glosses.begin() + static_cast<std::ptrdiff_t>(next), word.glosses.end()),
            std::string()});
    return senses;
}

std::string WordListFile() { return DataPath + WordListName; }

std::vector<WordEntry> ReadWordList(const std::string& fileName)
{
    const std::optional<std::string> text = ListText(fileName);
    std::vector<WordEntry> words;
    if (!text) return words;
    for (std::optional<WordEntry>& word : ListLines(*text).words)
        if (word) words.push_back(std::move(*word));
    return words;
}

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
    const WordEntry stored = ParseLine(Line(word)); // as the file will give it back
    return ChangeList(fileName, [&](ListLines& list) {
        if (list.Find(stored) != std::string::npos) return false;
        list.lines.push_back(Line(word));
        list.words.emplace_back(stored);
        return true;
    });
}

bool RemoveFromWordList(const std::string& fileName, const WordEntry& word)
{
    return ChangeList(fileName, [&](ListLines& list) {
        const std::size_t i = list.Find(word);
        if (i == std::string::npos) return false;
        list.lines.erase(list.lines.begin() + static_cast<std::ptrdiff_t>(i));
        list.words.erase(list.words.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    });
}

bool SetWordNote(const std::string& fileName, const WordEntry& word, const std::string& note)
{
    return ChangeList(fileName, [&](ListLines& list) {
        const std::size_t i = list.Find(word);
        if (i == std::string::npos) return false;
        WordEntry changed = *list.words[i];
        changed.note = note;
        list.Set(i, changed);
        return true;
    });
}

std::size_t CountLookUps(const std::string& fileName, const std::vector<WordEntry>& listed)
{
    std::size_t counted = 0;
    ChangeList(fileName, [&](ListLines& list) {
        for (std::size_t i = 0; i < list.words.size(); ++i) {
            if (!list.words[i]) continue;
            const bool looked = std::any_of(
                listed.begin(), listed.end(), [&](const WordEntry& word) { return SameWord(word, *list.words[i]); });
            if (!looked) continue;
            WordEntry changed = *list.words[i];
            ++changed.lookups;
            list.Set(i, changed);
            ++counted;
        }
        return counted > 0;
    });
    return counted;
}
