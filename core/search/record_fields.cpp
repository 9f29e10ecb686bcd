// Record fields.
#include "core/search/record_fields.h"

#include "core/search/record_tags.h"
#include "core/search/tag_hash.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Whether items (the inside of a group in parentheses) are all tags, asked of each:
// what IsTagList answers when it has not seen the group lately.
bool AreAllTags(std::string_view items)
{
    if (items.empty()) return false;
    while (true) {
        const std::size_t comma = items.find(',');
        if (!KindOfTag(items.substr(0, comma))) return false;
        if (comma == std::string_view::npos) return true;
        items.remove_prefix(comma + 1);
    }
}

// The tags of a group written before a gloss ("v1,vt" of "(v1,vt)"), when every item
// of it is a tag; nothing when the parentheses hold text of the gloss. The same few
// groups ("n", "v5k,vt", "adj-na,n") stand before most glosses, and a keyword that
// spells a tag ("n") asks of one in nearly every record: the answers for the groups
// seen last are kept, each thread its own, by a hash of the group.
bool IsTagList(std::string_view items)
{
    struct Kept {
        char items[24];
        std::uint8_t size = 0xFF; // none yet
        bool tags = false;
    };
    thread_local std::array<Kept, 64> kept;
    if (items.size() > sizeof(Kept::items)) return AreAllTags(items);
    Kept& slot = kept[TagHash{}(items) % kept.size()];
    if (slot.size == items.size() && std::string_view(slot.items, slot.size) == items) return slot.tags;
    slot.tags = AreAllTags(items);
    std::copy(items.begin(), items.end(), slot.items);
    slot.size = static_cast<std::uint8_t>(items.size());
    return slot.tags;
}

// Takes the tag groups "(n) (1) {comp} " off the front of a gloss, handing each tag of
// them ("v1" and "vt" of "(v1,vt)") to tag. A group in braces is always tags. With
// stop, the groups from stop on are left: what lies there is not asked.
template <typename Tag> std::string_view TakeTags(std::string_view gloss, Tag tag, const char* stop = nullptr)
{
    while (!gloss.empty() && (gloss.front() == '(' || gloss.front() == '{') && (!stop || gloss.data() < stop)) {
        const std::size_t close = gloss.find(gloss.front() == '(' ? ')' : '}');
        if (close == std::string_view::npos) break;
        std::string_view tags = gloss.substr(1, close - 1);
        if (gloss.front() == '(' && !IsTagList(tags)) break;
        while (!tags.empty()) {
            const std::size_t comma = tags.find(',');
            tag(tags.substr(0, comma));
            if (comma == std::string_view::npos) break;
            tags.remove_prefix(comma + 1);
        }
        gloss.remove_prefix(close + 1);
        while (!gloss.empty() && gloss.front() == ' ') gloss.remove_prefix(1);
    }
    return gloss;
}

// The marks and the headwords of a key's trailing groups: "(P)", "(iK)", "(行く)".
std::uint8_t KeyMarks(std::string_view key, std::string_view& restriction)
{
    std::uint8_t marks = 0;
    restriction = {};
    while (!key.empty() && key.back() == ')') {
        const std::size_t open = key.rfind('(');
        // A key that is nothing but a group keeps it, since taking it off would leave no key.
        if (open == std::string_view::npos || open == 0) break;
        // The 2 stands for the two parentheses: in "あ(P)" the kana takes two bytes, so open is 2,
        // the size 5, and one byte is taken from 3.
        const std::string_view inside = key.substr(open + 1, key.size() - open - 2);
        if (inside == "P")
            marks |= CommonKey;
        else if (const auto kind = KindOfTag(inside); kind == TagKind::KanjiSpelling || kind == TagKind::KanaSpelling)
            marks |= IrregularKey;
        else if (!kind)
            restriction = inside;
        // Groups are read from the last to the first: "ゆく(行く)(P)" gives the common mark, then the
        // restriction. Of several groups that are no tags, the leftmost is kept.
        key = key.substr(0, open);
    }
    return marks;
}

} // namespace

std::string_view HeadField(std::string_view record)
{
    // Without a "/" the whole record is the head. Searching by bytes is sound because both bytes
    // of an EUC-JP kanji or kana are above the ASCII range.
    std::string_view head = record.substr(0, record.find('/'));
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    return head;
}

bool IsHeadwordKey(std::string_view record, std::string_view key)
{
    const std::size_t readings = HeadField(record).find(" [");
    return readings == std::string_view::npos || key.data() < record.data() + readings;
}

namespace {

// GlossTextStart, or a place at or after limit once the tags reach that far: a keyword
// in the first tag group ("n" of "(n) (1) (uk) cat") reaches no text, whatever the
// groups after it are.
std::size_t GlossTextStartBefore(std::string_view record, std::size_t fieldStart, std::size_t fieldEnd, std::size_t limit)
{
    const std::string_view field = record.substr(fieldStart, fieldEnd - fieldStart);
    if (field == "(P)" || field.starts_with("EntL")) return fieldEnd;
    const std::string_view gloss = TakeTags(
        field, [](std::string_view) {}, record.data() + limit);
    return fieldStart + static_cast<std::size_t>(gloss.data() - field.data());
}

} // namespace

std::size_t GlossTextStart(std::string_view record, std::size_t fieldStart, std::size_t fieldEnd)
{
    return GlossTextStartBefore(record, fieldStart, fieldEnd, fieldEnd);
}

bool ReachesGlossText(std::string_view record, std::size_t pos, std::size_t length)
{
    // Most places are settled by the bytes around them: an item of a tag group follows
    // "(", ",", "{" or the "-" inside a tag ("adj-no"), an entry number a slash. A
    // letter or digit after anything else is the text of a gloss.
    const auto isWordByte = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (pos > 0 && pos < record.size() && isWordByte(record[pos])) {
        const char before = record[pos - 1];
        const bool entryNumber = before == '/' && record.substr(pos).starts_with("EntL");
        if (std::string_view("(,{-").find(before) == std::string_view::npos && !entryNumber) return true;
    }
    const std::size_t end = std::min(record.size(), pos + length);
    // Field by field from the one pos lies in (a slash at pos begins the next), each
    // field's text being what its tags leave.
    for (std::size_t slash = record.rfind('/', pos); slash != std::string_view::npos && slash < end;) {
        const std::size_t fieldStart = slash + 1;
        const std::size_t fieldEnd = std::min(record.find('/', fieldStart), record.size());
        const std::size_t reached = std::min(end, fieldEnd);
        if (std::max(pos, GlossTextStartBefore(record, fieldStart, fieldEnd, reached)) < reached) return true;
        slash = fieldEnd < record.size() ? fieldEnd : std::string_view::npos;
    }
    return false;
}

std::size_t NextListSeparator(std::string_view list)
{
    // In "ゆく(行く;往く);いく" the ";" at byte 9 is at depth 1 and passed over, and 15 is returned. A
    // stray ")" must not take the depth below 0, or no later ";" would be found.
    int depth = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '(')
            ++depth;
        else if (list[i] == ')' && depth > 0)
            --depth;
        else if (list[i] == ';' && depth == 0)
            return i;
    }
    return std::string_view::npos;
}

std::string_view WithoutTags(std::string_view key)
{
    // Takes off any trailing group, tag or not, and stops where KeyMarks stops, so a key and its
    // marks come from the same split.
    while (!key.empty() && key.back() == ')') {
        const std::size_t open = key.rfind('(');
        if (open == std::string_view::npos || open == 0) break;
        key = key.substr(0, open);
    }
    return key;
}

void RecordFields::Parse(std::string_view record)
{
    headwords.clear();
    readings.clear();
    readingRestrictions.clear();
    headwordMarks.clear();
    readingMarks.clear();
    glosses.clear();
    senses.clear();
    classes = 0;
    common = false;
    properName = false;

    const std::string_view head = HeadField(record);
    const std::size_t open = head.find(" [");
    const auto keys = [&](std::string_view list, std::vector<std::string_view>& into, std::vector<std::uint8_t>& marks,
                          std::vector<std::string_view>* restrictions) {
        while (!list.empty()) {
            const std::size_t split = NextListSeparator(list);
            const std::string_view written = list.substr(0, split);
            std::string_view restriction;
            const std::uint8_t keyMarks = KeyMarks(written, restriction);
            if (const std::string_view key = WithoutTags(written); !key.empty()) {
                into.push_back(key);
                marks.push_back(keyMarks);
                if (restrictions) restrictions->push_back(restriction);
                common = common || (keyMarks & CommonKey);
            }
            if (split == std::string_view::npos) break;
            list.remove_prefix(split + 1);
        }
    };
    keys(head.substr(0, open), headwords, headwordMarks, nullptr);
    if (open != std::string_view::npos) {
        const std::string_view inside = head.substr(open + 2);
        keys(inside.substr(0, inside.find(']')), readings, readingMarks, &readingRestrictions);
    }
    const bool keysMarked = common;

    // A sense begins with its number, before or after its parts of speech: "(v1,vt)
    // (2)". A record without numbers is one sense.
    const auto tag = [&](std::string_view name) {
        if (const auto wordClass = WordClassOf(name)) classes |= *wordClass;
        switch (KindOfTag(name).value_or(TagKind::Other)) {
        case TagKind::Register:
            senses.back().politeOnly = name == "pol" && (senses.back().everyday || senses.back().politeOnly);
            senses.back().everyday = false;
            break;
        case TagKind::KanjiSpelling:
            for (std::uint8_t& mark : headwordMarks) mark |= IrregularKey;
            break;
        case TagKind::KanaSpelling:
            for (std::uint8_t& mark : readingMarks) mark |= IrregularKey;
            break;
        case TagKind::Name:
            properName = true;
            break;
        case TagKind::PartOfSpeech:
            senses.back().interjection = senses.back().interjection || name == "int";
            senses.back().expression = senses.back().expression || name == "exp";
            senses.back().inflects = senses.back().inflects || (name.starts_with("v") && name != "vi" && name != "vt")
                || name.starts_with("adj-i") || name.starts_with("aux-");
            senses.back().affix = senses.back().affix || name == "pref" || name == "suf" || name == "n-pref" || name == "n-suf";
            break;
        case TagKind::Field:
        case TagKind::Other:
            break;
        }
    };
    std::string_view rest = record.substr(std::min(record.size(), record.find('/')));
    while (!rest.empty()) {
        rest.remove_prefix(1); // the '/' before this field
        const std::size_t end = rest.find('/');
        const std::string_view field = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        if (field == "(P)") {
            common = true;
            continue;
        }
        if (field.starts_with("EntL") || field.empty()) continue;
        bool numbered = false;
        TakeTags(field,
            [&](std::string_view name) { numbered = numbered || (!name.empty() && name.front() >= '1' && name.front() <= '9'); });
        if (senses.empty() || numbered) senses.push_back({glosses.size(), 0});
        std::string_view gloss = TakeTags(field, tag);
        while (!gloss.empty() && gloss.back() == ' ') gloss.remove_suffix(1);
        if (gloss.empty()) continue;
        glosses.push_back(gloss);
        ++senses.back().glossCount;
    }
    // A line of one headword and one reading carries its (P) as a field of its own.
    if (common && !keysMarked) {
        for (std::uint8_t& mark : headwordMarks) mark |= CommonKey;
        for (std::uint8_t& mark : readingMarks) mark |= CommonKey;
    }
}
