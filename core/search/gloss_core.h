#pragma once
// What a gloss and an English keyword are compared by: the gloss without a note in
// parentheses after it ("water (esp. cool, fresh water)") or the marks it is said
// with ("congratulations!", "how do you do?"), and without "to ", an article or the
// hyphen of a suffix ("-made") before it. A keyword that is the core
// of a gloss is what that gloss means.

#include <string_view>

struct GlossCore {
    std::string_view text;
    /// A note in parentheses followed the core.
    bool noted = false;
    /// The core followed "to ": a verb.
    bool verb = false;
};

/// The core of a gloss (its tags already taken off) or of a keyword. A gloss wholly in
/// parentheses is its own core.
GlossCore CoreOf(std::string_view gloss);

/// The core of a field of a record, its tags taken off by their shape: every group in
/// parentheses or braces before text. Cheap, for indexing every gloss; a group that
/// is text of the gloss ("(full) name") is taken off too, so that a match must be
/// read again with the record's tags.
std::string_view FieldCore(std::string_view field);

/// text without the spaces at its ends.
std::string_view TrimSpaces(std::string_view text);
