#pragma once
// The tags of the records (record_tags.txt): which words in parentheses before a
// gloss are tags, and what kind of tag each is.

#include <optional>
#include <string_view>

enum class TagKind { PartOfSpeech, Register, KanjiSpelling, KanaSpelling, Field, Name, Other };

/// The kind of tag, or nothing when the word is no tag. Word classes are parts of
/// speech; a sense number ("2") and a dialect ("ksb:") are tags too.
std::optional<TagKind> KindOfTag(std::string_view tag);

/// Calls tag(name) for each item of each group in parentheses of record, until it
/// returns true; returns whether one did. A gloss's own words in parentheses are read
/// too, but no tag looked for is spelled like them.
template <typename Tag> bool AnyRecordTag(std::string_view record, Tag tag)
{
    for (std::size_t open = record.find('('); open != std::string_view::npos; open = record.find('(', open + 1)) {
        const std::size_t close = record.find(')', open);
        if (close == std::string_view::npos) return false;
        std::string_view tags = record.substr(open + 1, close - open - 1);
        while (!tags.empty()) {
            const std::size_t comma = tags.find(',');
            if (tag(tags.substr(0, comma))) return true;
            tags = comma == std::string_view::npos ? std::string_view() : tags.substr(comma + 1);
        }
    }
    return false;
}
