#pragma once
// A hit kept after the search that yielded it has moved on: the best hits of a ranked
// pool, a dictionary's list held while the others are ranked, a file's lines held
// until the file is seen whole, what a test's sink took. It owns every byte its views
// point at, so it outlives the record, the keyword and the search.

#include "core/dictionary/hit.h"

#include <string>
#include <string_view>
#include <vector>

/// An owned hit is its own view: it is handed wherever a Hit is taken, and its views
/// stay valid while it lives. Its fields are read, not set; a copy or a move points
/// at what the new one owns.
class OwnedHit : public Hit {
public:
    OwnedHit() = default;
    /// A copy of hit and of everything it points at.
    explicit OwnedHit(const Hit& hit);
    OwnedHit(const OwnedHit& other);
    OwnedHit(OwnedHit&& other) noexcept;
    OwnedHit& operator=(const OwnedHit& other);
    OwnedHit& operator=(OwnedHit&& other) noexcept;
    ~OwnedHit() = default;

private:
    // Points the hit's views at what this one owns.
    void Point();

    std::string FText;
    std::vector<MatchSpan> FSpans;
    std::string FMatched;
    std::vector<std::string> FReasonTexts;
    std::vector<std::string_view> FReasons;
    std::string FCovered;
    std::vector<std::string> FPartNames;
    std::vector<ScorePart> FBecause;
    std::string FDictionaryName;
    std::string FLabel;
};
