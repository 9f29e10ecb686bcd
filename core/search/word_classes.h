#pragma once
// The word classes that decide which inflections a dictionary word takes: the
// part-of-speech tags of the records ("v1", "v5k", "adj-i"...), plus "te" for a
// te-form that a rule has taken an auxiliary off. A set of classes is a bit mask.

#include <cstdint>
#include <optional>
#include <string_view>

using WordClasses = std::uint32_t;

/// Every class: what a word typed by the user may be.
inline constexpr WordClasses AnyWordClass = ~WordClasses{0};

/// The class a tag names, or nothing when the tag is no inflecting word class
/// ("n", "vt", "uk"...). "vs" counts: a noun that takes する.
std::optional<WordClasses> WordClassOf(std::string_view tag);
