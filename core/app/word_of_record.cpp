// The record's fields come from RecordFields, the reader every search uses, so that a
// word is kept as the search reads it. The tags of a sense are what stands before its
// glosses in their fields, which RecordFields has taken off as tags already.
#include "core/app/word_of_record.h"

#include "core/encoding/euc_codec.h"
#include "core/search/record_fields.h"

#include <algorithm>

namespace {

// The tags in front of a gloss ("(n) (1) {comp} "), less the sense's number, added to
// tags ("n,comp") unless named there already.
void AddTags(std::string_view front, std::string& tags)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i <= front.size(); ++i) {
        if (i < front.size() && std::string_view("(){}, ").find(front[i]) == std::string_view::npos) continue;
        const std::string_view tag = front.substr(start, i - start);
        start = i + 1;
        const bool number = std::all_of(tag.begin(), tag.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (tag.empty() || number) continue;
        const std::string text = EucToUtf8(tag);
        std::string_view named = tags;
        bool there = false;
        while (!named.empty() && !there) {
            const std::size_t comma = named.find(',');
            there = named.substr(0, comma) == text;
            named.remove_prefix(comma == std::string_view::npos ? named.size() : comma + 1);
        }
        if (!there) tags += (tags.empty() ? "" : ",") + text;
    }
}

} // namespace

WordEntry WordOfRecord(std::string_view record, std::string dictionary, std::size_t number, std::string keyword, std::string date)
{
    RecordFields fields;
    fields.Parse(record);
    WordEntry word;
    if (!fields.headwords.empty()) word.headword = EucToUtf8(fields.headwords.front());
    if (!fields.readings.empty()) word.reading = EucToUtf8(fields.readings.front());
    for (const Sense& sense : fields.senses) {
        WordSense kept{sense.glossCount, {}};
        for (std::size_t i = sense.firstGloss; i < sense.firstGloss + sense.glossCount; ++i) {
            const std::string_view gloss = fields.glosses[i];
            const auto at = static_cast<std::size_t>(gloss.data() - record.data());
            const std::size_t fieldStart = record.rfind('/', at) + 1;
            AddTags(record.substr(fieldStart, at - fieldStart), kept.tags);
            word.glosses.push_back(EucToUtf8(gloss));
        }
        if (kept.glossCount > 0) word.senses.push_back(std::move(kept));
    }
    word.common = fields.common;
    word.dictionary = std::move(dictionary);
    word.record = number;
    word.keyword = std::move(keyword);
    word.date = std::move(date);
    return word;
}
