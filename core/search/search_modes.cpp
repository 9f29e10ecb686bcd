// The search modes: their names and what each keeps.
#include "core/search/search_modes.h"

#include "core/dictionary/keyword_finder.h"
#include "core/encoding/euc_characters.h"
#include "core/search/kana.h"
#include "core/search/record_fields.h"
#include "core/search/record_text.h"
#include "core/search/romaji.h"

#include <algorithm>
#include <utility>

namespace {

// Translates modes and tiers to and from their names, and builds the test by which a mode narrows
// the records a keyword search finds. ModeFilter returns that test with the tier its hits get:
// Exact and Prefix compare the start of each key in the head field, Suffix goes through
// EndsWithAny, and Word looks at the keyword's places among the glosses. SpellingsOf gives a list
// in the form EndsWithAny takes.
constexpr std::pair<std::string_view, SearchMode> ModeNames[] = {{"anywhere", SearchMode::Anywhere}, {"exact", SearchMode::Exact},
    {"prefix", SearchMode::Prefix}, {"suffix", SearchMode::Suffix}, {"word", SearchMode::Word}};

} // namespace

std::string_view TierName(Tier tier)
{
    // Indexed by the tier's numeric value with no range check, so the order must follow the
    // enumerators of Tier, and a new tier needs its name here.
    constexpr std::string_view names[] = {"exact", "deinflected", "prefix", "gloss", "anywhere"};
    return names[static_cast<int>(tier)];
}

std::string_view ModeName(SearchMode mode)
{
    for (const auto& [name, named] : ModeNames)
        if (named == mode) return name;
    // A mode absent from ModeNames gets an empty name, not an error.
    return {};
}

std::optional<SearchMode> ModeByName(std::string_view name)
{
    for (const auto& [known, mode] : ModeNames)
        if (known == name) return mode;
    return std::nullopt;
}

bool EndsWithAny(std::string_view record, const std::vector<std::string>& spellings, bool ignoreCase)
{
    bool found = false;
    ForEachKey(HeadField(record), [&](std::string_view key) {
        for (const std::string& spelling : spellings) {
            if (found || key.size() < spelling.size()) continue;
            const std::size_t at = key.size() - spelling.size();
            const std::string_view end = key.substr(at);
            // Equal bytes are not enough: the three-byte character 8F B0 A1 ends with the bytes B0
            // A1, yet at is 1 there, inside the character, so the boundary test refuses it.
            found = (ignoreCase ? EqualFolded(end, spelling) : end == spelling)
                && CharacterBoundaries(key).IsWholeCharacters(at, spelling.size());
        }
    });
    return found;
}

std::vector<std::string> SpellingsOf(std::string_view word)
{
    std::vector<std::string> spellings{std::string(word)};
    // Keeps the word itself first and drops repeats, as when the word is already in one of the two
    // scripts.
    const auto add = [&](std::string text) {
        if (std::find(spellings.begin(), spellings.end(), text) == spellings.end()) spellings.push_back(std::move(text));
    };
    for (const std::string& kana : RomajiReadings(word)) {
        add(kana);
        add(HiraganaToKatakana(kana));
    }
    if (IsKana(word)) {
        add(KatakanaToHiragana(word));
        add(HiraganaToKatakana(word));
    }
    return spellings;
}

RecordFilter ModeFilter(std::string_view keyword, SearchMode mode, bool ignoreCase)
{
    if (mode == SearchMode::Anywhere) return {};
    // The filter outlives this call, so it holds its own copy of the keyword rather than the
    // caller's view.
    auto holds = [keyword = std::string(keyword), finder = KeywordFinder(keyword, ignoreCase), mode, ignoreCase](
                     std::string_view record) {
        if (mode == SearchMode::Word) {
            // One pass over the record, however often it holds the keyword.
            const std::size_t glossStart = std::min(record.find('/'), record.size());
            bool found = false;
            finder.ForEachIn(record, [&](std::size_t pos) {
                // Without a '/' glossStart is the record's size, so no place qualifies. A match in
                // the head field doesn't end the pass, since a later one may lie in a gloss.
                found = pos >= glossStart && IsWholeWord(record, pos, keyword.size())
                    && ReachesGlossText(record, pos, keyword.size());
                return !found;
            });
            return found;
        }
        const std::vector<std::string> spelling{keyword};
        if (mode == SearchMode::Suffix) return EndsWithAny(record, spelling, ignoreCase);
        bool found = false;
        ForEachKey(HeadField(record), [&](std::string_view key) {
            // With equal sizes the prefix comparison below becomes equality: "cat" against the key
            // "cats" (3 and 4 bytes) fails for Exact but passes for Prefix.
            if (found || key.size() < keyword.size() || (mode == SearchMode::Exact && key.size() != keyword.size())) return;
            const std::string_view part = key.substr(0, keyword.size());
            found = (ignoreCase ? EqualFolded(part, keyword) : part == keyword)
                && CharacterBoundaries(key).IsWholeCharacters(0, keyword.size());
        });
        return found;
    };
    // Suffix has no tier of its own and ranks as Anywhere.
    const Tier tier = mode == SearchMode::Exact ? Tier::Exact
        : mode == SearchMode::Prefix            ? Tier::Prefix
        : mode == SearchMode::Word              ? Tier::Gloss
                                                : Tier::Anywhere;
    return {std::move(holds), tier};
}
