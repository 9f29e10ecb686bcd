#pragma once
// What a search yields for each record it lists, and where it yields it. Every search
// (the scan of the store, the scan of a file, the ranked and the filtered searches)
// hands its hits, in the order they are to be listed, to one sink; printers at the
// edge make of them what a person or a program reads.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// How a record was found, best first.
enum class Tier { Exact, Deinflected, Prefix, Gloss, Anywhere };

/// A place in a record where the search's keyword, or a form it was found by, stands:
/// bytes from the record's start, whole characters.
struct MatchSpan {
    std::uint32_t start = 0;
    std::uint32_t length = 0;

    bool operator==(const MatchSpan&) const = default;
};

/// One reason a ranked hit stands where it does, and the points it gave: "exact
/// reading" +1000, "(P)" +100, "sense 3" -30.
struct ScorePart {
    std::string_view name{};
    std::int32_t points = 0;

    bool operator==(const ScorePart&) const = default;
};

struct Hit {
    /// The record's number in its file, from 0.
    std::size_t record = 0;
    /// The record's EUC-JP bytes, valid while the sink takes the hit.
    std::string_view text{};
    Tier tier = Tier::Anywhere;
    /// The places of the search's terms in text, in order and apart.
    std::span<const MatchSpan> spans{};
    /// The form (EUC-JP) the record was found by, when it is not the keyword itself:
    /// the kana of a romaji keyword, or a deinflected form.
    std::string_view matched{};
    /// For a deinflected hit, what the endings meant, from the dictionary form out.
    std::span<const std::string_view> reasons{};
    /// For a word that a longer keyword (a sentence) begins with: the part of the
    /// keyword the word stands for, EUC-JP; empty when the hit stands for all of it.
    std::string_view covered{};
    /// Where covered begins in the keyword, in characters.
    std::size_t coveredFrom = 0;
    /// A ranked hit's score, the sum of its parts; 0 and none for the other searches.
    std::int32_t score = 0;
    std::span<const ScorePart> because{};
    /// When several dictionaries are searched together: which one the record is in
    /// (0 for the first, the main one), the name of its file, and the label its result
    /// line begins with. The name and label are empty when one dictionary is searched.
    std::size_t dictionary = 0;
    std::string_view dictionaryName{};
    std::string_view label{};
};

class HitSink {
public:
    virtual ~HitSink() = default;
    /// The next hit of the list.
    virtual void Take(const Hit& hit) = 0;
    /// After the last hit, count of them, when the keyword was not empty: an empty
    /// keyword lists nothing at all, not even the end of a list.
    virtual void End(std::int32_t count) = 0;
};
