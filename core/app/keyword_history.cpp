/*
 * Turns the keyword list into text and back, one escaped line for each keyword. Saving runs the
 * list through Kept and Escaped and hands over the whole text at once; reading splits at line
 * feeds, undoes the escapes and applies Kept again, so a file with repeats or too many lines still
 * obeys the limit. Escaped and Unescaped must change together.
 */
#include "core/app/keyword_history.h"

#include "core/app/app_files.h"
#include "core/os/file_content.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::string Escaped(const std::string& keyword)
{
    std::string line;
    for (const char c : keyword) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

std::string Unescaped(std::string_view line)
{
    std::string keyword;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash that ends the line has nothing to escape and stands for itself.
        if (line[i] != '\\' || i + 1 == line.size()) {
            keyword += line[i];
            continue;
        }
        // Consuming both characters here keeps an escaped backslash followed by n from turning
        // into a line break.
        const char next = line[++i];
        keyword += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return keyword;
}

// The first MostKeptKeywords of keywords, each where it first stands.
std::vector<std::string> Kept(const std::vector<std::string>& keywords)
{
    std::vector<std::string> kept;
    for (const std::string& keyword : keywords) {
        if (kept.size() == MostKeptKeywords) break;
        if (std::find(kept.begin(), kept.end(), keyword) == kept.end()) kept.push_back(keyword);
    }
    return kept;
}

} // namespace

std::string KeywordHistoryFile() { return DataPath + "history.txt"; }

std::vector<std::string> ReadKeywordHistory(const std::string& fileName)
{
    const std::optional<std::string> text = ReadFileContent(fileName);
    if (!text) return {};
    std::vector<std::string> keywords;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        keywords.push_back(Unescaped(rest.substr(0, end)));
        // The last line may lack its line feed: end + 1 would then pass the end of rest, so it is
        // clamped.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return Kept(keywords);
}

void SaveKeywordHistory(const std::string& fileName, const std::vector<std::string>& keywords)
{
    std::string text;
    for (const std::string& keyword : Kept(keywords)) text += Escaped(keyword) + '\n';
    if (const std::optional<std::string> failure = ReplaceFileContent(fileName, text))
        throw std::runtime_error("Cannot save the keyword history \"" + fileName + "\": " + *failure);
}
