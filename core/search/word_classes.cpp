// Word classes by their record tags.
#include "core/search/word_classes.h"

#include "core/search/tag_hash.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace {

// A class is its place in this list. The classical nidan and yodan classes are those
// the dictionary tags.
constexpr std::array<std::string_view, 60> ClassNames = {"v1", "v1-s", "v5u", "v5u-s", "v5k", "v5k-s", "v5g", "v5s", "v5t", "v5n",
    "v5b", "v5m", "v5r", "v5r-i", "v5aru", "vk", "vs", "vs-i", "vs-s", "vs-c", "vz", "vr", "vn", "v2a-s", "v2b-k", "v2d-s",
    "v2g-k", "v2g-s", "v2h-k", "v2h-s", "v2k-k", "v2k-s", "v2m-s", "v2n-s", "v2r-k", "v2r-s", "v2s-s", "v2t-k", "v2t-s", "v2w-s",
    "v2y-k", "v2y-s", "v2z-s", "v4b", "v4g", "v4h", "v4k", "v4m", "v4r", "v4s", "v4t", "adj-i", "adj-ix", "adj-na", "adj-t",
    "adj-ku", "adj-shiku", "adj-nari", "noun", "te"};
static_assert(ClassNames.size() < 63, "the word as typed takes the top bit");

// Tags that inflect as a class of another name.
constexpr std::pair<std::string_view, std::string_view> SharedTags[]
    = {{"n", "noun"}, {"n-t", "noun"}, {"n-adv", "noun"}, {"pn", "noun"}, {"adj-no", "noun"}, {"aux-adj", "adj-i"}};

std::optional<WordClasses> ClassNamed(std::string_view name)
{
    for (std::size_t i = 0; i < ClassNames.size(); ++i)
        if (ClassNames[i] == name) return WordClasses{1} << i;
    return std::nullopt;
}

// Every tag that names a class, its own or a shared one, looked up at once: a record's
// tags are asked about for every record a search reads.
const std::unordered_map<std::string_view, WordClasses, TagHash>& ClassesByTag()
{
    static const auto table = [] {
        std::unordered_map<std::string_view, WordClasses, TagHash> classes;
        for (const std::string_view name : ClassNames) classes.emplace(name, *ClassNamed(name));
        for (const auto& [shared, name] : SharedTags) classes.emplace(shared, *ClassNamed(name));
        return classes;
    }();
    return table;
}

} // namespace

std::optional<WordClasses> WordClassOf(std::string_view tag)
{
    const auto found = ClassesByTag().find(tag);
    if (found == ClassesByTag().end()) return std::nullopt;
    return found->second;
}

WordClasses ClassicalWordClasses()
{
    static const WordClasses classical = [] {
        WordClasses classes = 0;
        for (const std::string_view name : ClassNames)
            if (name == "vs-c" || name == "vr" || name == "vn" || name.starts_with("v2") || name.starts_with("v4")
                || name == "adj-ku" || name == "adj-shiku" || name == "adj-nari")
                classes |= *ClassNamed(name);
        return classes;
    }();
    return classical;
}
