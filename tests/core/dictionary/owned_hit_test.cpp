// An owned hit outlives what it was made from, and every way of copying or moving it
// leaves it pointing at its own bytes: short texts live inside a string, so a move
// that kept the old views would point into the object moved from.
#include "core/dictionary/owned_hit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Everything a hit shows, as values, to compare hits by.
std::string Shown(const Hit& hit)
{
    std::ostringstream shown;
    shown << hit.record << '|' << hit.text << '|' << static_cast<int>(hit.tier);
    for (const MatchSpan& span : hit.spans) shown << ' ' << span.start << '+' << span.length;
    shown << '|' << hit.matched << '|';
    for (std::string_view reason : hit.reasons) shown << reason << ',';
    shown << '|' << hit.covered << '@' << hit.coveredFrom << '|' << hit.score << '=';
    for (const ScorePart& part : hit.because) shown << part.name << ':' << part.points << ',';
    shown << '|' << hit.dictionary << ' ' << hit.dictionaryName << ' ' << hit.label;
    return shown.str();
}

// Whether a view lies inside object's own bytes or what it owns, not in other's.
bool PointsInto(std::string_view view, const void* object, std::size_t size)
{
    const auto* begin = static_cast<const char*>(object);
    return view.data() >= begin && view.data() < begin + size;
}

TEST(OwnedHit, KeepsEveryFieldAfterItsSourceIsGoneAndAfterEachCopyOrMove)
{
    // Short texts, so that they stay inside their strings.
    std::string text = "ab", matched = "m", reason = "past", covered = "c", part = "sense 2", name = "d", label = "d ";
    const std::vector<MatchSpan> spans{{0, 1}, {1, 1}};
    const std::vector<std::string_view> reasons{reason};
    const std::vector<ScorePart> because{{part, -30}};
    auto made = std::make_unique<OwnedHit>(Hit{.record = 7,
        .text = text,
        .tier = Tier::Deinflected,
        .spans = spans,
        .matched = matched,
        .reasons = reasons,
        .covered = covered,
        .coveredFrom = 3,
        .score = -30,
        .because = because,
        .dictionary = 1,
        .dictionaryName = name,
        .label = label});
    const std::string expected = "7|ab|1 0+1 1+1|m|past,|c@3|-30=sense 2:-30,|1 d d ";
    for (std::string* source : {&text, &matched, &reason, &covered, &part, &name, &label}) source->assign(source->size(), 'x');
    ASSERT_EQ(Shown(*made), expected);

    const struct {
        const char* name;
        std::function<OwnedHit(std::unique_ptr<OwnedHit>&)> copied;
    } ways[] = {
        {"copied", [](std::unique_ptr<OwnedHit>& from) { return OwnedHit(*from); }},
        {"moved", [](std::unique_ptr<OwnedHit>& from) { return OwnedHit(std::move(*from)); }},
        {"copy-assigned",
            [](std::unique_ptr<OwnedHit>& from) {
                OwnedHit to;
                to = *from;
                return to;
            }},
        {"move-assigned",
            [](std::unique_ptr<OwnedHit>& from) {
                OwnedHit to(Hit{.text = "other"});
                to = std::move(*from);
                return to;
            }},
    };
    for (const auto& way : ways) {
        auto from = std::make_unique<OwnedHit>(*made);
        const OwnedHit* const old = from.get();
        std::vector<OwnedHit> kept;
        kept.push_back(way.copied(from));
        EXPECT_FALSE(PointsInto(kept[0].text, old, sizeof(OwnedHit))) << way.name;
        EXPECT_FALSE(PointsInto(kept[0].matched, old, sizeof(OwnedHit))) << way.name;
        from.reset();
        kept.reserve(8); // the hit moves again, inside the vector
        EXPECT_EQ(Shown(kept[0]), expected) << way.name;
    }
    OwnedHit& self = *made;
    *made = self;
    EXPECT_EQ(Shown(*made), expected) << "assigned to itself";
}

} // namespace
