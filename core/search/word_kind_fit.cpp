// The tags of each kind of word the analyser tells.
#include "core/search/word_kind_fit.h"

#include "core/search/record_tags.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool HasTagOf(std::string_view record, std::initializer_list<std::string_view> names)
{
    // Items are compared whole, so "adj-i" does not match a record tagged only "adj-ix"; each
    // spelling wanted has to be listed.
    return AnyRecordTag(record, [&](std::string_view tag) { return std::find(names.begin(), names.end(), tag) != names.end(); });
}

bool IsVerbTag(std::string_view tag)
{
    // The second character decides: "v1", "v5k" and "vs" pass, while "vt" and "vi", which tell
    // only transitivity, do not.
    return tag.size() >= 2 && tag.front() == 'v' && std::string_view("12345kszrn").find(tag[1]) != std::string_view::npos;
}

} // namespace

bool HasRecordTag(std::string_view record, std::string_view tag)
{
    return AnyRecordTag(record, [&](std::string_view item) { return item == tag; });
}

bool IsGrammatical(WordKind kind)
{
    return kind == WordKind::Particle || kind == WordKind::Auxiliary || kind == WordKind::Conjunction
        || kind == WordKind::Interjection;
}

bool IsGrammarRecord(std::string_view record)
{
    return HasTagOf(record, {"prt", "conj", "aux", "aux-v", "aux-adj", "cop", "cop-da", "int"});
}

bool FitsWordKind(std::string_view record, WordKind kind, std::string_view partOfSpeech)
{
    const auto has = [&](std::string_view field) { return partOfSpeech.find(field) != std::string_view::npos; };
    // Grammatical kinds share one set of tags and never reach the switch: a word read as a
    // particle also fits a record tagged only "conj".
    if (IsGrammatical(kind)) return IsGrammarRecord(record);
    switch (kind) {
    case WordKind::Noun:
        // The first field found settles the answer, so the order of these tests matters: "名詞,副詞可能"
        // needs "n-adv", "n-t" or "adv", and no later test is tried when the record has none.
        if (has("代名詞")) return HasTagOf(record, {"pn"});
        if (has("副詞可能")) return HasTagOf(record, {"n-adv", "n-t", "adv"});
        if (has("形容動詞語幹")) return HasTagOf(record, {"adj-na"});
        if (has("サ変接続")) return HasTagOf(record, {"vs"});
        if (has("数")) return HasTagOf(record, {"num"});
        if (has("接尾")) return HasTagOf(record, {"suf", "n-suf", "ctr"});
        // A noun with none of these fields, such as "名詞,一般", fits no record, not even one tagged
        // "n".
        return false;
    case WordKind::Verb:
        return AnyRecordTag(record, IsVerbTag);
    case WordKind::Adjective:
        return HasTagOf(record, {"adj-i", "adj-ix"});
    case WordKind::Adverb:
        return has("連体詞") ? HasTagOf(record, {"adj-pn"}) : HasTagOf(record, {"adv", "adv-to"});
    case WordKind::Prefix:
        return HasTagOf(record, {"pref", "n-pref"});
    case WordKind::Suffix:
        return HasTagOf(record, {"suf", "n-suf"});
    default:
        return false;
    }
}
