// A hit that owns its bytes: copied from the views once, pointed at its own copies.
// The reasons and the score's parts are views into strings held in vectors, which a
// move hands over without moving the strings, so a move re-points only the hit's own
// views and allocates nothing.
#include "core/dictionary/owned_hit.h"

#include <utility>

OwnedHit::OwnedHit(const Hit& hit)
    : Hit(hit),
      FText(hit.text),
      FSpans(hit.spans.begin(), hit.spans.end()),
      FMatched(hit.matched),
      FReasonTexts(hit.reasons.begin(), hit.reasons.end()),
      FReasons(FReasonTexts.begin(), FReasonTexts.end()),
      FCovered(hit.covered),
      FDictionaryName(hit.dictionaryName),
      FLabel(hit.label)
{
    FPartNames.reserve(hit.because.size());
    for (const ScorePart& part : hit.because) FPartNames.emplace_back(part.name);
    for (std::size_t i = 0; i < FPartNames.size(); ++i) FBecause.push_back({FPartNames[i], hit.because[i].points});
    Point();
}

OwnedHit::OwnedHit(const OwnedHit& other) : OwnedHit(static_cast<const Hit&>(other)) {}

OwnedHit::OwnedHit(OwnedHit&& other) noexcept
    : Hit(other),
      FText(std::move(other.FText)),
      FSpans(std::move(other.FSpans)),
      FMatched(std::move(other.FMatched)),
      FReasonTexts(std::move(other.FReasonTexts)),
      FReasons(std::move(other.FReasons)),
      FCovered(std::move(other.FCovered)),
      FPartNames(std::move(other.FPartNames)),
      FBecause(std::move(other.FBecause)),
      FDictionaryName(std::move(other.FDictionaryName)),
      FLabel(std::move(other.FLabel))
{
    Point();
    other.Point();
}

OwnedHit& OwnedHit::operator=(const OwnedHit& other)
{
    if (this != &other) *this = OwnedHit(other);
    return *this;
}

OwnedHit& OwnedHit::operator=(OwnedHit&& other) noexcept
{
    if (this == &other) return *this;
    static_cast<Hit&>(*this) = other;
    FText = std::move(other.FText);
    FSpans = std::move(other.FSpans);
    FMatched = std::move(other.FMatched);
    FReasonTexts = std::move(other.FReasonTexts);
    FReasons = std::move(other.FReasons);
    FCovered = std::move(other.FCovered);
    FPartNames = std::move(other.FPartNames);
    FBecause = std::move(other.FBecause);
    FDictionaryName = std::move(other.FDictionaryName);
    FLabel = std::move(other.FLabel);
    Point();
    other.Point();
    return *this;
}

void OwnedHit::Point()
{
    text = FText;
    spans = FSpans;
    matched = FMatched;
    reasons = FReasons;
    covered = FCovered;
    because = FBecause;
    dictionaryName = FDictionaryName;
    label = FLabel;
}
