#pragma once
// The tags of the records (record_tags.txt): which words in parentheses before a
// gloss are tags, and what kind of tag each is.

#include <optional>
#include <string_view>

enum class TagKind { PartOfSpeech, Register, KanjiSpelling, KanaSpelling, Field, Name, Other };

/// The kind of tag, or nothing when the word is no tag. Word classes are parts of
/// speech; a sense number ("2") and a dialect ("ksb:") are tags too.
std::optional<TagKind> KindOfTag(std::string_view tag);
