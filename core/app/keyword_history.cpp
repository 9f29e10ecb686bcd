/*
 * Turns a list of keywords into escaped lines of a file and back again. Reading and saving apply
 * the same limits on count and bytes and both drop repeats, so the earliest of equal keywords
 * keeps its place. A failed read gives an empty list, while a failed save throws.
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
        // A backslash that ends the line has nothing to escape and is kept as it is.
        if (line[i] != '\\' || i + 1 == line.size()) {
            keyword += line[i];
            continue;
        }
        const char next = line[++i];
        keyword += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return keyword;
}

bool Holds(const std::vector<std::string>& kept, const std::string& keyword)
{
    return std::find(kept.begin(), kept.end(), keyword) != kept.end();
}

} // namespace

std::string KeywordHistoryFile() { return DataPath + "history.txt"; }

std::vector<std::string> ReadKeywordHistory(const std::string& fileName)
{
    // One byte beyond the limit tells whether the last line read is cut.
    Outcome<std::string> text = ReadFileStart(fileName, MostKeptBytes + 1);
    if (!text) return {};
    if (text->size() > MostKeptBytes) {
        // The search starts at the last byte within the limit, so a line whose break is exactly
        // there is kept whole. Without any break nothing is kept.
        const std::size_t lastEnd = text->rfind('\n', MostKeptBytes - 1);
        text->resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    std::vector<std::string> kept;
    std::string_view rest = *text;
    while (!rest.empty() && kept.size() < MostKeptKeywords) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string keyword = Unescaped(rest.substr(0, end));
        if (!Holds(kept, keyword)) kept.push_back(std::move(keyword));
        // A last line without a line break has end equal to rest.size(); the minimum keeps
        // remove_prefix within the view.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return kept;
}

void SaveKeywordHistory(const std::string& fileName, const std::vector<std::string>& keywords)
{
    std::vector<std::string> kept;
    std::string text;
    for (const std::string& keyword : keywords) {
        if (kept.size() == MostKeptKeywords) break;
        const std::string line = Escaped(keyword) + '\n';
        // The size counts the escaped line with its break. A keyword too long is passed over, not
        // the end of the loop, since a shorter one after it may still fit.
        if (text.size() + line.size() > MostKeptBytes || Holds(kept, keyword)) continue;
        kept.push_back(keyword);
        text += line;
    }
    if (const Outcome<> written = ReplaceFileContent(fileName, text); !written)
        throw std::runtime_error("Cannot save the keyword history \"" + fileName + "\": " + written.Reason());
}
