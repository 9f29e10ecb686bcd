#pragma once
// The search's data files, built into the program: romaji.txt,
// deinflection_rules.txt and record_tags.txt, each a UTF-8 text of whitespace-separated
// columns with "#" comments.

#include <string>
#include <string_view>
#include <vector>

extern const std::string_view RomajiText;
extern const std::string_view DeinflectionRulesText;
extern const std::string_view RecordTagsText;

/// Calls line(columns) for each line of text that is neither blank nor a comment.
template <typename Line> void ForEachDataLine(std::string_view text, Line line)
{
    std::vector<std::string_view> columns;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view rest = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        columns.clear();
        // A byte at a time: the library's search for one of a set of bytes is a call
        // for every byte, and the rules are read at the start of every look-up.
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (true) {
            std::size_t start = 0;
            while (start < rest.size() && blank(rest[start])) ++start;
            if (start == rest.size() || rest[start] == '#') break;
            rest.remove_prefix(start);
            std::size_t stop = 0;
            while (stop < rest.size() && !blank(rest[stop])) ++stop;
            columns.push_back(rest.substr(0, stop));
            rest.remove_prefix(stop);
        }
        if (!columns.empty()) line(columns);
    }
}

/// A data file's UTF-8 text as EUC-JP; throws std::logic_error when it has no
/// EUC-JP form, which is a fault of the data file.
std::string DataEuc(std::string_view utf8);
