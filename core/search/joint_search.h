#pragma once
// Several dictionaries searched as one list. The plain search and the modes list each
// dictionary's hits in turn, the main one first, and the limit counts over them all;
// the ranked search merges the hits of all of them by their scores. Each hit names the
// dictionary it came from, and keeps its record's number in its own file.

#include "core/dictionary/hit.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

struct JointPart {
    /// The file's name, as JSON gives it.
    std::string name;
    /// What each of its result lines begins with (MarginLabels).
    std::string label;
    /// The dictionary's own search for the keyword: at most limit hits to sink, then
    /// sink.End; returns the count, and gives total (when asked) the count before the
    /// limit, as ScanDictionary and the ranked search do.
    std::function<std::int32_t(std::int32_t limit, HitSink& sink, std::size_t* total)> search;
};

/// The margin labels of dictionaries by their names: each name, padded with spaces to
/// the longest, and a space, so that the record numbers after them stand in a column.
std::vector<std::string> MarginLabels(const std::vector<std::string>& names);

/// A dictionary's own search, as JointPart::search, told which of the parts it is.
using PartSearch = std::function<std::int32_t(std::size_t part, std::int32_t limit, HitSink& sink, std::size_t* total)>;
/// The parts of the dictionaries named by names (their files' names, UTF-8), each
/// labelled in the margin by its name in EUC-JP, as the records are, and searched by
/// search.
std::vector<JointPart> LabelledParts(const std::vector<std::string>& names, const PartSearch& search);

/// Each part's hits in turn, until limit of them are listed; then sink.End with the
/// count, unless no part ended its list (an empty keyword). With total, the parts after
/// the limit are still searched, for their counts. A limit of 0 or less goes to each
/// part as it is.
std::int32_t SearchInTurn(std::span<const JointPart> parts, std::int32_t limit, HitSink& sink, std::size_t* total = nullptr);

/// The hits of all parts, highest score first, at most limit of them: each part's own
/// order stands, and of equal scores the earlier part's hit comes first. total as above.
/// The parts search at the same time (RunAtOnce), so they must share nothing that a
/// search changes; a part's exception is thrown here.
std::int32_t SearchByScore(std::span<const JointPart> parts, std::int32_t limit, HitSink& sink, std::size_t* total = nullptr);
