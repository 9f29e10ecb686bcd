#pragma once
// The word classes that decide which inflections a dictionary word takes: the
// part-of-speech tags of the records ("v1", "v5k", "adj-i"...), "noun" for the tags
// of the words that take the copula, "te" for a te-form that a rule has taken an
// auxiliary off, and the word as typed. A set of classes is a bit mask.

#include <cstdint>
#include <optional>
#include <string_view>

using WordClasses = std::uint64_t;

/// The word as the user typed it: the only word the rules written for "*" take.
inline constexpr WordClasses TypedWord = WordClasses{1} << 63;
/// Every class: what a word typed by the user may be.
inline constexpr WordClasses AnyWordClass = ~WordClasses{0};

/// The class a tag names, or nothing when the tag is no inflecting word class ("vt",
/// "uk", "adj-f"...). "vs" counts: a noun that takes する. Several tags may name one
/// class: n, n-t, n-adv, pn and adj-no are all "noun"; aux-adj inflects as adj-i.
std::optional<WordClasses> WordClassOf(std::string_view tag);

/// The classes of the classical conjugations (vs-c, vr, vn, v2..., v4..., adj-ku,
/// adj-shiku, adj-nari): a word tagged with one is an old form.
WordClasses ClassicalWordClasses();
