// KANJIDIC2 <character> elements. Only the leaves that hold text are read, each by its
// name and the one attribute that says what it is:
//   <literal>猫</literal> <rad_value rad_type="classical">94</rad_value> <grade>8</grade>
//   <stroke_count>11</stroke_count> <freq>1702</freq> <jlpt>2</jlpt>
//   <q_code qc_type="skip">1-3-8</q_code> <reading r_type="ja_on">ビョウ</reading>
//   <meaning>cat</meaning> <meaning m_lang="fr">chat</meaning> <nanori>...</nanori>
// The first stroke_count is the count, later ones are common miscounts; a q_code with
// skip_misclass is a wrong code some learners look under; a meaning with m_lang is in
// another language than English.
#include "core/kanji/kanji_entry_parsers.h"

#include <charconv>

namespace {

std::optional<int> Number(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The value of the attribute name in the attributes of a start tag, or nothing.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name)
{
    for (std::size_t pos = attributes.find(name); pos != std::string_view::npos; pos = attributes.find(name, pos + 1)) {
        const std::size_t quote = pos + name.size() + 1;
        if ((pos > 0 && attributes[pos - 1] != ' ') || quote >= attributes.size() || attributes[quote - 1] != '='
            || attributes[quote] != '"')
            continue;
        const std::size_t close = attributes.find('"', quote + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return attributes.substr(quote + 1, close - quote - 1);
    }
    return std::nullopt;
}

// The text of an element with XML's five named entities and numeric references
// replaced; KANJIDIC2 writes "&amp;" in a few meanings.
std::string Unescaped(std::string_view text)
{
    std::string plain;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t amp = text.find('&', pos);
        plain.append(text.substr(pos, amp - pos));
        if (amp == std::string_view::npos) break;
        const std::size_t semicolon = text.find(';', amp);
        if (semicolon == std::string_view::npos) {
            plain.append(text.substr(amp));
            break;
        }
        const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
        static constexpr std::pair<std::string_view, char> Named[]
            = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [entity, character] : Named)
            if (name == entity) plain += character, known = true;
        if (!known) plain.append(text.substr(amp, semicolon + 1 - amp));
        pos = semicolon + 1;
    }
    return plain;
}

void TakeLeaf(std::string_view name, std::string_view attributes, std::string_view text, KanjiEntry& entry)
{
    const auto type = [&](std::string_view attribute) { return Attribute(attributes, attribute).value_or(""); };
    if (name == "literal") {
        entry.kanji = Unescaped(text);
    } else if (name == "rad_value") {
        if (type("rad_type") == "classical") entry.radical = Number(text).value_or(0);
    } else if (name == "grade") {
        entry.grade = Number(text);
    } else if (name == "stroke_count") {
        if (entry.strokes == 0) entry.strokes = Number(text).value_or(0);
    } else if (name == "freq") {
        entry.frequency = Number(text);
    } else if (name == "jlpt") {
        entry.jlpt = Number(text);
    } else if (name == "q_code") {
        if (type("qc_type") == "skip" && !Attribute(attributes, "skip_misclass") && !entry.skip) entry.skip = ParseSkipCode(text);
    } else if (name == "reading") {
        const std::string_view kind = type("r_type");
        if (kind == "ja_on") entry.onReadings.push_back(Unescaped(text));
        if (kind == "ja_kun") entry.kunReadings.push_back(Unescaped(text));
    } else if (name == "meaning") {
        if (!Attribute(attributes, "m_lang")) entry.meanings.push_back(Unescaped(text));
    } else if (name == "nanori") {
        entry.nanori.push_back(Unescaped(text));
    }
}

} // namespace

KanjiEntry ParseKanjidic2Element(std::string_view element)
{
    KanjiEntry entry;
    for (std::size_t open = element.find('<'); open != std::string_view::npos; open = element.find('<', open + 1)) {
        const std::size_t close = element.find('>', open);
        if (close == std::string_view::npos) break;
        const char first = open + 1 < element.size() ? element[open + 1] : '/';
        if (first == '/' || first == '!' || first == '?' || element[close - 1] == '/') continue;
        const std::string_view tag = element.substr(open + 1, close - open - 1);
        const std::size_t nameEnd = std::min(tag.find(' '), tag.size());
        const std::string_view name = tag.substr(0, nameEnd);
        const std::size_t textEnd = element.find('<', close);
        if (textEnd == std::string_view::npos) break;
        // A leaf: its text runs to its own end tag; a container holds elements instead.
        if (element.substr(textEnd + 1, 1) != "/" || element.substr(textEnd + 2, name.size()) != name) continue;
        TakeLeaf(name, tag.substr(nameEnd), element.substr(close + 1, textEnd - close - 1), entry);
        open = textEnd;
    }
    return entry;
}
