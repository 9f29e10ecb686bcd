// Deinflection by the rule table.
#include "core/search/deinflection.h"

#include "core/encoding/euc_characters.h"
#include "core/search/data_texts.h"

#include <stdexcept>
#include <unordered_map>

namespace {

struct Rule {
    std::string from;
    std::string to;
    WordClasses appliesTo = 0;
    WordClasses gives = 0;
    std::vector<std::string> reasons;
};

// A form can take many rules, and each of its forms again; a bound keeps a word that
// fits rules everywhere from growing without end.
constexpr std::size_t MostForms = 256;

WordClasses ClassList(std::string_view list)
{
    if (list == "*") return TypedWord;
    WordClasses classes = 0;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const auto wordClass = WordClassOf(list.substr(0, comma));
        if (!wordClass) throw std::logic_error("deinflection rules: unknown word class " + std::string(list.substr(0, comma)));
        classes |= *wordClass;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return classes;
}

// The last character of an EUC-JP text as a number: the key the rules are kept by,
// so that a form is tried only against the rules that end as it does.
std::uint32_t LastCharacter(std::string_view text)
{
    if (text.empty()) return 0;
    const auto last = static_cast<unsigned char>(text.back());
    if (last < 0x80 || text.size() < 2) return last;
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[text.size() - 2])) << 8 | last;
}

struct RuleTable {
    std::vector<Rule> rules;
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> byLastCharacter;
    WordClasses given = 0;
};

bool IsKana(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    return pos + 1 < text.size() && (lead == 0xA4 || lead == 0xA5);
}

// What a rule that takes the whole ending off (静かだ -> 静か) leaves must still be a
// word of its own: two characters, or a kanji. A single kana is a particle's size,
// and reading まで as ま with a copula would find 間.
bool IsWordSized(std::string_view stem)
{
    std::size_t characters = 0;
    bool kanaOnly = true;
    for (std::size_t pos = 0; pos < stem.size(); pos += EucCharacterLength(stem, pos)) {
        ++characters;
        kanaOnly = kanaOnly && IsKana(stem, pos);
    }
    return characters >= 2 || (characters == 1 && !kanaOnly);
}

const RuleTable& Rules()
{
    static const RuleTable table = [] {
        RuleTable read;
        ForEachDataLine(DeinflectionRulesText, [&](const std::vector<std::string_view>& columns) {
            if (columns.size() < 4) throw std::logic_error("deinflection rules: a rule needs four columns");
            Rule rule{DataEuc(columns[0]), columns[1] == "-" ? std::string() : DataEuc(columns[1]), ClassList(columns[2]),
                ClassList(columns[3]), {}};
            rule.reasons.assign(columns.begin() + 4, columns.end());
            read.byLastCharacter[LastCharacter(rule.from)].push_back(read.rules.size());
            read.given |= rule.gives;
            read.rules.push_back(std::move(rule));
        });
        return read;
    }();
    return table;
}

} // namespace

std::vector<Deinflected> Deinflect(std::string_view word)
{
    const RuleTable& table = Rules();
    std::vector<Deinflected> forms;
    forms.reserve(MostForms); // no reallocation while a form is read
    forms.push_back({std::string(word), AnyWordClass, {}});
    for (std::size_t i = 0; i < forms.size() && forms.size() < MostForms; ++i) {
        const auto found = table.byLastCharacter.find(LastCharacter(forms[i].form));
        if (found == table.byLastCharacter.end()) continue;
        for (const std::size_t index : found->second) {
            const Rule& rule = table.rules[index];
            const std::string& form = forms[i].form;
            if (!(forms[i].classes & rule.appliesTo) || !form.ends_with(rule.from)) continue;
            const std::size_t stem = form.size() - rule.from.size();
            if (stem + rule.to.size() == 0 || !CharacterBoundaries(form).IsWholeCharacters(stem, rule.from.size())) continue;
            if (rule.to.empty() && !IsWordSized(form.substr(0, stem))) continue;
            std::string made = form.substr(0, stem) + rule.to;
            bool known = false;
            for (const Deinflected& other : forms) known = known || (other.form == made && other.classes == rule.gives);
            if (known) continue;
            std::vector<std::string_view> reasons(rule.reasons.begin(), rule.reasons.end());
            reasons.insert(reasons.end(), forms[i].reasons.begin(), forms[i].reasons.end());
            forms.push_back({std::move(made), rule.gives, std::move(reasons), forms[i].steps + 1});
            if (forms.size() >= MostForms) break;
        }
    }
    forms.erase(forms.begin());
    return forms;
}

WordClasses DeinflectedClasses() { return Rules().given; }

std::string ReasonText(std::span<const std::string_view> reasons)
{
    std::string text;
    for (const std::string_view reason : reasons) {
        if (!text.empty()) text += ' ';
        text += reason;
    }
    return text;
}
