// Word classes by their record tags.
#include "core/search/word_classes.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::string_view, 23> ClassTags = {
    "v1",
    "v5u",
    "v5k",
    "v5g",
    "v5s",
    "v5t",
    "v5n",
    "v5b",
    "v5m",
    "v5r",
    "v5k-s",
    "v5r-i",
    "v5u-s",
    "v5aru",
    "vk",
    "vs-i",
    "vs-s",
    "vs",
    "vz",
    "adj-i",
    "adj-ix",
    "te",
    "v1-s",
};

} // namespace

std::optional<WordClasses> WordClassOf(std::string_view tag)
{
    for (std::size_t i = 0; i < ClassTags.size(); ++i)
        if (ClassTags[i] == tag) return WordClasses{1} << i;
    return std::nullopt;
}
