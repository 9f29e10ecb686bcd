// Tags by kind, read once from record_tags.txt.
#include "core/search/record_tags.h"

#include "core/search/data_texts.h"
#include "core/search/tag_hash.h"
#include "core/search/word_classes.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

// Sorts a word from a record's parentheses into its kind of tag. Two spelling rules, for numbers
// and dialects, are tried first, then a table filled once from the data text, then the verb
// classes; the first that fits decides.
const std::unordered_map<std::string_view, TagKind, TagHash>& Kinds()
{
    // Built at the first call, one thread at a time. The keys are views, so the text behind them
    // must outlive the table.
    static const auto table = [] {
        constexpr std::pair<std::string_view, TagKind> names[] = {{"pos", TagKind::PartOfSpeech}, {"register", TagKind::Register},
            {"kanji", TagKind::KanjiSpelling}, {"reading", TagKind::KanaSpelling}, {"field", TagKind::Field},
            {"name", TagKind::Name}, {"other", TagKind::Other}};
        std::unordered_map<std::string_view, TagKind, TagHash> kinds;
        ForEachDataLine(RecordTagsText, [&](const std::vector<std::string_view>& columns) {
            // A line of one or three columns matches no name and throws like an unknown kind.
            const auto named = std::find_if(std::begin(names), std::end(names),
                [&](const auto& name) { return columns.size() == 2 && name.first == columns[1]; });
            if (named == std::end(names)) throw std::logic_error("record tags: \"" + std::string(columns[0]) + "\" has no kind");
            // Of a tag listed twice, the first line's kind stays.
            kinds.emplace(columns[0], named->second);
        });
        return kinds;
    }();
    return table;
}

bool IsDigits(std::string_view text)
{
    // all_of holds for an empty text, hence the test before it.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "ksb:", "tsug:": a dialect is a short lower-case name and a colon.
bool IsDialect(std::string_view text)
{
    // The sizes count the colon: two to five letters.
    return text.size() >= 3 && text.size() <= 6 && text.back() == ':'
        && std::all_of(text.begin(), text.end() - 1, [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

std::optional<TagKind> KindOfTag(std::string_view tag)
{
    if (IsDigits(tag)) return TagKind::Other;
    if (IsDialect(tag)) return TagKind::Register;
    if (const auto found = Kinds().find(tag); found != Kinds().end()) return found->second;
    // Every verb class the rules may not know yet ("v2m-k") is still a part of speech.
    if (WordClassOf(tag) || (tag.size() >= 2 && tag[0] == 'v' && tag[1] >= '1' && tag[1] <= '9')) return TagKind::PartOfSpeech;
    // Makes IsTagList refuse the whole group, which then stays in the gloss.
    return std::nullopt;
}
