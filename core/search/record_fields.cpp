// Record fields.
#include "core/search/record_fields.h"

#include <algorithm>

namespace {

bool IsTagGroup(std::string_view text) { return text.size() >= 2 && text.front() == '(' && text.back() == ')'; }

// Takes the tag groups "(n) (1) " off the front of a gloss, handing each tag of them
// ("v1" and "vt" of "(v1,vt)") to tag.
template <typename Tag> std::string_view TakeTags(std::string_view gloss, Tag tag)
{
    while (!gloss.empty() && gloss.front() == '(') {
        const std::size_t close = gloss.find(')');
        if (close == std::string_view::npos) break;
        std::string_view tags = gloss.substr(1, close - 1);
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

} // namespace

std::string_view HeadField(std::string_view record)
{
    std::string_view head = record.substr(0, record.find('/'));
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    return head;
}

std::string_view WithoutTags(std::string_view key)
{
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
    glosses.clear();
    classes = 0;
    common = false;

    const std::string_view head = HeadField(record);
    const std::size_t open = head.find(" [");
    const auto keys = [&](std::string_view list, std::vector<std::string_view>& into) {
        ForEachListed(list, [&](std::string_view key) { into.push_back(key); });
        common = common || list.find("(P)") != std::string_view::npos;
    };
    keys(head.substr(0, open), headwords);
    if (open != std::string_view::npos) {
        const std::string_view inside = head.substr(open + 2);
        keys(inside.substr(0, inside.find(']')), readings);
    }

    const auto tag = [&](std::string_view name) {
        if (const auto wordClass = WordClassOf(name)) classes |= *wordClass;
    };
    std::string_view rest = record.substr(std::min(record.size(), record.find('/')));
    while (!rest.empty()) {
        rest.remove_prefix(1); // the '/' before this field
        const std::size_t end = rest.find('/');
        const std::string_view field = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        if (field == "(P)") {
            common = true;
        } else if (field.starts_with("EntL") || field.empty()) {
            continue;
        } else {
            const std::string_view gloss = TakeTags(field, tag);
            if (!gloss.empty() && !IsTagGroup(gloss)) glosses.push_back(gloss);
        }
    }
}
