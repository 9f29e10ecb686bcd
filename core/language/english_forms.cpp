// English words taken back to the forms a gloss writes.
#include "core/language/english_forms.h"

#include "core/os/file_content.h"
#include "core/os/stemmer_library.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>

namespace {

// The lists of the forms that no ending rule reaches, one "form base..." a line.
constexpr const char* ExceptionLists[] = {"verb.exc", "noun.exc", "adj.exc", "adv.exc"};

// The regular endings a base takes, as (ending, what stands for it in the base).
constexpr std::pair<std::string_view, std::string_view> Endings[]
    = {{"ies", "y"}, {"ied", "y"}, {"es", ""}, {"s", ""}, {"ing", ""}, {"ing", "e"}, {"ed", ""}, {"ed", "e"}};

// The endings of a comparative and a superlative. The stemmer takes none of them off
// (taller, teacher): what is left must be an adjective WordNet knows.
constexpr std::pair<std::string_view, std::string_view> ComparingEndings[]
    = {{"ier", "y"}, {"iest", "y"}, {"er", ""}, {"er", "e"}, {"est", ""}, {"est", "e"}};

bool ByForm(const std::pair<std::string_view, std::string_view>& a, const std::pair<std::string_view, std::string_view>& b)
{
    return a.first < b.first;
}

bool IsConsonant(char c) { return c >= 'a' && c <= 'z' && std::string_view("aeiou").find(c) == std::string_view::npos; }

} // namespace

struct EnglishForms::Stemmer {
    const SnowballLibrary* library = Snowball();
    sb_stemmer* stemmer = library ? library->create("english", "UTF_8") : nullptr;
    std::mutex busy; // the stemmer keeps each stem in itself; the chunks of a pass share it
    ~Stemmer()
    {
        if (stemmer) library->destroy(stemmer);
    }
};

EnglishForms::EnglishForms(const std::string& wordNetFolder)
    : FStemmer(std::make_unique<Stemmer>()), FWordNetFolder(wordNetFolder)
{
    std::vector<std::string_view> verbForms, otherForms;
    FLists.reserve(std::size(ExceptionLists)); // the views stay where the lists are
    for (const char* list : ExceptionLists) {
        const bool verbs = list == ExceptionLists[0];
        auto content = ReadFileContent(wordNetFolder + "/" + list);
        if (!content) continue;
        std::string_view rest = FLists.emplace_back(std::move(*content));
        const std::size_t listStart = FBaseForms.size();
        std::vector<std::string_view>& forms = verbs ? verbForms : otherForms;
        const std::size_t formsStart = forms.size();
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            const std::size_t space = line.find(' ');
            if (space == std::string_view::npos) continue;
            const std::string_view form = line.substr(0, space);
            forms.push_back(form);
            for (std::string_view bases = line.substr(space + 1); !bases.empty();) {
                const std::size_t next = bases.find(' ');
                const std::string_view base = bases.substr(0, next);
                if (!base.empty() && base != form) FBaseForms.emplace_back(form, base);
                bases = next == std::string_view::npos ? std::string_view() : bases.substr(next + 1);
            }
        }
        // Each list is written sorted by form: it is merged with those before it, the
        // bases of one form staying in the lists' order.
        const auto listed = FBaseForms.begin() + static_cast<std::ptrdiff_t>(listStart);
        if (!std::is_sorted(listed, FBaseForms.end(), ByForm)) std::stable_sort(listed, FBaseForms.end(), ByForm);
        std::inplace_merge(FBaseForms.begin(), listed, FBaseForms.end(), ByForm);
        const auto added = forms.begin() + static_cast<std::ptrdiff_t>(formsStart);
        if (!std::is_sorted(added, forms.end())) std::sort(added, forms.end());
        std::inplace_merge(forms.begin(), added, forms.end());
    }
    for (std::vector<std::string_view>* forms : {&verbForms, &otherForms})
        forms->erase(std::unique(forms->begin(), forms->end()), forms->end());
    std::set_difference(verbForms.begin(), verbForms.end(), otherForms.begin(), otherForms.end(), std::back_inserter(FVerbForms));
}

EnglishForms::~EnglishForms() = default;

std::vector<std::string> EnglishForms::BaseForms(std::string_view word) const
{
    std::vector<std::string> bases;
    const auto first = std::lower_bound(
        FBaseForms.begin(), FBaseForms.end(), word, [](const auto& entry, std::string_view w) { return entry.first < w; });
    for (auto it = first; it != FBaseForms.end() && it->first == word; ++it)
        if (std::find(bases.begin(), bases.end(), it->second) == bases.end()) bases.emplace_back(it->second);
    return bases;
}

bool EnglishForms::IsVerbForm(std::string_view word) const
{
    return std::binary_search(FVerbForms.begin(), FVerbForms.end(), word);
}

std::vector<std::string> EnglishForms::Bases(std::string_view word) const
{
    std::vector<std::string> bases = BaseForms(word);
    const auto add = [&](std::string base) {
        if (base.size() > 1 && base != word && std::find(bases.begin(), bases.end(), base) == bases.end())
            bases.push_back(std::move(base));
    };
    const std::string stem = Stem(word);
    for (const auto& [ending, replacement] : Endings) {
        if (word.size() < ending.size() + 2 || !word.ends_with(ending)) continue;
        const std::string_view rest = word.substr(0, word.size() - ending.size());
        const std::string base = std::string(rest) + std::string(replacement);
        if (Stem(base) == stem) add(base);
        // A consonant doubled before the ending (running, stopped, bigger).
        if (replacement.empty() && rest.size() > 2 && rest.back() == rest[rest.size() - 2] && IsConsonant(rest.back())) {
            const std::string single(rest.substr(0, rest.size() - 1));
            if (Stem(single) == stem) add(single);
        }
    }
    if (word.size() > 3 && word.ends_with("men")) add(std::string(word.substr(0, word.size() - 3)) + "man");
    for (const auto& [ending, replacement] : ComparingEndings) {
        if (word.size() < ending.size() + 2 || !word.ends_with(ending)) continue;
        const std::string_view rest = word.substr(0, word.size() - ending.size());
        const std::string base = std::string(rest) + std::string(replacement);
        if (IsAdjective(base)) add(base);
        // A consonant doubled before the ending (hotter, biggest).
        if (replacement.empty() && rest.size() > 2 && rest.back() == rest[rest.size() - 2] && IsConsonant(rest.back())) {
            const std::string single(rest.substr(0, rest.size() - 1));
            if (IsAdjective(single)) add(single);
        }
    }
    return bases;
}

bool EnglishForms::IsAdjective(std::string_view word) const
{
    std::call_once(FAdjectivesRead, [&] {
        if (auto content = ReadFileContent(FWordNetFolder + "/index.adj")) FAdjectives = std::move(*content);
    });
    // The lines are sorted by their lemma, the licence's lines (opening with spaces)
    // first: a search by halves over the bytes, each step moved to a line's start.
    const std::string_view index = FAdjectives;
    std::size_t low = 0, high = index.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::size_t start = middle == 0 ? 0 : index.rfind('\n', middle - 1) + 1;
        const std::size_t end = std::min(index.find('\n', start), index.size());
        const std::string_view line = index.substr(start, end - start);
        const std::string_view lemma = line.substr(0, line.find(' '));
        if (lemma == word) return true;
        if (lemma < word)
            low = end + 1;
        else
            high = start;
    }
    return false;
}

std::string EnglishForms::Stem(std::string_view word) const
{
    if (!FStemmer->stemmer) return std::string(word);
    const std::lock_guard lock(FStemmer->busy);
    const SnowballLibrary& library = *FStemmer->library;
    const sb_symbol* stem
        = library.stem(FStemmer->stemmer, reinterpret_cast<const sb_symbol*>(word.data()), static_cast<int>(word.size()));
    if (!stem) return std::string(word);
    return std::string(reinterpret_cast<const char*>(stem), static_cast<std::size_t>(library.length(FStemmer->stemmer)));
}
