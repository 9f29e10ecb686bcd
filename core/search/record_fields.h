#pragma once
// A record's fields, read in place: its headwords and readings with their marks, its
// glosses by sense, word classes and the common-word mark. Reads both line forms of
// the dictionary:
//   猫 [ねこ] /(n) cat/(P)/
//   あの人(P);彼の人 [あのひと(P);かのひと] /(pn) he/she/(P)/EntL1000440X/
// All views point into the record (EUC-JP); parsing copies no text.

#include "core/search/word_classes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

/// The part before the glosses: "猫 [ねこ]" of "猫 [ねこ] /(n) cat/".
std::string_view HeadField(std::string_view record);
/// Whether key, a view into record's head field, is one of its headwords, not a reading.
bool IsHeadwordKey(std::string_view record, std::string_view key);

/// Calls key(text) for each item of a ";" list of headwords or readings, tags such
/// as "(P)" and a reading's headwords "(行く)" taken off.
template <typename Key> void ForEachListed(std::string_view list, Key key);
/// Calls key(text) for each headword and reading of a head field.
template <typename Key> void ForEachKey(std::string_view head, Key key);

/// What the file says of one headword or reading, a bit each.
enum KeyMark : std::uint8_t {
    /// Marked (P): a common word in this spelling.
    CommonKey = 1,
    /// Marked irregular or outdated ((iK), (oK), (ateji), (ik), (ok)...).
    IrregularKey = 2,
};

/// One sense of a record: its glosses, and what its tags say of it.
struct Sense {
    std::size_t firstGloss = 0;
    std::size_t glossCount = 0;
    /// No tag says the sense is old, rare, slang, honorific, dialect and the like.
    bool everyday = true;
    /// The one such tag is (pol): polite, the register of a set phrase one says.
    bool politeOnly = false;
    /// Tagged (int), an interjection, or (exp), an expression.
    bool interjection = false;
    bool expression = false;
    /// Tagged with a verb's or an adjective's class: it inflects.
    bool inflects = false;
    /// Tagged a prefix or suffix ((pref), (suf), (n-pref), (n-suf)): part of a word.
    bool affix = false;

    /// A thing said whole, as it stands (有難う, 済みません, ご馳走様でした): an
    /// interjection, or an expression that does not inflect (風邪を引く does).
    bool Utterance() const { return interjection || (expression && !inflects); }
};

class RecordFields {
public:
    /// Reads record into the fields; the vectors keep their room from the last record.
    void Parse(std::string_view record);

    std::vector<std::string_view> headwords;
    std::vector<std::string_view> readings;
    /// For each reading, the headwords it belongs to when the record restricts it:
    /// "行く" of "ゆく(行く)", several of them apart by ";"; empty for all of them.
    std::vector<std::string_view> readingRestrictions;
    /// KeyMark bits, one a headword and one a reading.
    std::vector<std::uint8_t> headwordMarks;
    std::vector<std::uint8_t> readingMarks;
    /// Each gloss without the tags it begins with: "cat" of "(n) (1) cat". A gloss
    /// wholly in parentheses is a gloss: "(thus I have heard)".
    std::vector<std::string_view> glosses;
    std::vector<Sense> senses;
    /// Every word class the record's tags name.
    WordClasses classes = 0;
    /// Marked "(P)", as a headword's, a reading's or a field of its own.
    bool common = false;
    /// Tagged as a kind of proper name ((s) surname, (p) place...): an entry of the
    /// names dictionary.
    bool properName = false;
};

/// A headword or reading without the tags written after it: "あの人" of "あの人(P)",
/// "ゆく" of "ゆく(行く)".
std::string_view WithoutTags(std::string_view key);

/// Where the text of the gloss field [fieldStart, fieldEnd) of record begins: after
/// the tag groups written before it ("(n) (1) {comp} "); fieldEnd for a field that
/// holds no gloss ("(P)", an entry number).
std::size_t GlossTextStart(std::string_view record, std::size_t fieldStart, std::size_t fieldEnd);

/// Whether the length bytes at pos, a place among record's glosses, reach into the text
/// of a gloss: not only into the tags written before it ("(n)", "(v5k,vt)"), a field
/// of its own that is "(P)" or an entry number, or the slashes between them. Tags are
/// no words of a gloss, whatever a keyword that spells one finds in them.
bool ReachesGlossText(std::string_view record, std::size_t pos, std::size_t length);

/// Where the next ";" outside parentheses is in list, or npos: the headwords a
/// reading belongs to are written "(行く;往く)".
std::size_t NextListSeparator(std::string_view list);

template <typename Key> void ForEachListed(std::string_view list, Key key)
{
    while (!list.empty()) {
        const std::size_t split = NextListSeparator(list);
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
