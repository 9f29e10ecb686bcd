// Gloss cores.
#include "core/search/gloss_core.h"

#include "core/search/kana.h"

namespace {

// The space in "to " keeps "today" whole, and "to " must stay first, as CoreOf tells a verb by
// that place.
constexpr std::string_view Openings[] = {"to ", "a ", "an ", "the ", "-"};

} // namespace

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

GlossCore CoreOf(std::string_view gloss)
{
    GlossCore core{TrimSpaces(gloss)};
    while (core.text.size() > 1 && core.text.back() == ')') {
        int depth = 0;
        std::size_t open = core.text.size();
        while (open-- > 0) {
            if (core.text[open] == ')') ++depth;
            if (core.text[open] == '(' && --depth == 0) break;
        }
        if (open == 0 || open == std::string_view::npos) break; // wholly in parentheses: that is the gloss
        core.text = TrimSpaces(core.text.substr(0, open));
        core.noted = true;
    }
    // What is said aloud ends as it is said: "congratulations!", "how do you do?", "to
    // be able to ..." mean what they say without the mark.
    std::size_t said = core.text.size();
    while (said > 0
        && (core.text[said - 1] == '!' || core.text[said - 1] == '?' || core.text[said - 1] == '.' || core.text[said - 1] == ' '))
        --said;
    if (said > 0) core.text = core.text.substr(0, said);
    // Each opening begins with a letter of its own: one look tells which may be there.
    if (core.text.empty()) return core;
    const char first = static_cast<char>(core.text.front() | 0x20);
    if (first != 't' && first != 'a' && first != '-') return core;
    for (const std::string_view opening : Openings)
        if (core.text.size() > opening.size() && EqualFolded(core.text.substr(0, opening.size()), opening)) {
            core.text.remove_prefix(opening.size());
            core.verb = opening == Openings[0];
            break;
        }
    return core;
}

std::string_view FieldCore(std::string_view field)
{
    field = TrimSpaces(field);
    while (!field.empty() && (field.front() == '(' || field.front() == '{')) {
        const std::size_t close = field.find(field.front() == '(' ? ')' : '}');
        // A group that ends the field is kept as its text: "(n) (abc)" gives "(abc)".
        if (close == std::string_view::npos || close + 1 == field.size()) break;
        field = TrimSpaces(field.substr(close + 1));
    }
    return CoreOf(field).text;
}
