#pragma once
// A record's fields, read in place: its headwords, readings, glosses, word classes
// and the common-word mark. Reads both line forms of the dictionary:
//   猫 [ねこ] /(n) cat/(P)/
//   あの人(P);彼の人 [あのひと] /(pn) he/she/(P)/EntL1000440X/
// All views point into the record (EUC-JP); parsing copies no text.

#include "core/search/word_classes.h"

#include <string_view>
#include <vector>

/// The part before the glosses: "猫 [ねこ]" of "猫 [ねこ] /(n) cat/".
std::string_view HeadField(std::string_view record);

/// Calls key(text) for each item of a ";" list of headwords or readings, tags such
/// as "(P)" taken off.
template <typename Key> void ForEachListed(std::string_view list, Key key);
/// Calls key(text) for each headword and reading of a head field.
template <typename Key> void ForEachKey(std::string_view head, Key key);

class RecordFields {
public:
    /// Reads record into the fields; the vectors keep their room from the last record.
    void Parse(std::string_view record);

    std::vector<std::string_view> headwords;
    std::vector<std::string_view> readings;
    /// Each gloss without the tags it begins with: "cat" of "(n) (1) cat".
    std::vector<std::string_view> glosses;
    /// Every word class the record's tags name.
    WordClasses classes = 0;
    /// Marked "(P)", as a headword's, a reading's or a field of its own.
    bool common = false;
};

/// A headword or reading without the tags written after it: "あの人" of "あの人(P)".
std::string_view WithoutTags(std::string_view key);

template <typename Key> void ForEachListed(std::string_view list, Key key)
{
    while (!list.empty()) {
        const std::size_t split = list.find(';');
        const std::string_view item = WithoutTags(list.substr(0, split));
        if (!item.empty()) key(item);
        if (split == std::string_view::npos) break;
        list.remove_prefix(split + 1);
    }
}

template <typename Key> void ForEachKey(std::string_view head, Key key)
{
    const std::size_t open = head.find(" [");
    ForEachListed(head.substr(0, open), key);
    if (open == std::string_view::npos) return;
    const std::string_view readings = head.substr(open + 2);
    ForEachListed(readings.substr(0, readings.find(']')), key);
}
