// Japanese text cut into words by MeCab.
#include "core/language/japanese_analyser.h"

#include "core/encoding/split_fields.h"
#include "core/os/file_content.h"
#include "core/os/folder_entries.h"
#include "core/os/folders.h"
#include "core/os/mecab_library.h"
#include "core/os/path_kind.h"
#include "core/os/system_calls.h"

#include <array>
#include <filesystem>

namespace {

const std::array<AnalyserDictionary, 2> DebianDictionaries = {{
    {"naist-jdic", "/var/lib/mecab/dic/open-jtalk/naist-jdic", true},
    {"ipadic-utf8", "/var/lib/mecab/dic/ipadic-utf8", false},
}};

// What the analyser needs to know of a dictionary that comes without its settings:
// the costs' scale and the features of the sentence's ends, and that it is UTF-8.
constexpr std::string_view DictionarySettings = "cost-factor = 800\n"
                                                "bos-feature = BOS/EOS,*,*,*,*,*,*,*,*\n"
                                                "eval-size = 8\n"
                                                "unk-eval-size = 4\n"
                                                "config-charset = UTF-8\n";

std::string InFolder(const std::string& folder, const std::string& name)
{
    return (std::filesystem::path(folder) / name).string();
}

bool IsDictionaryFolder(const std::string& folder)
{
    return IsRegularFile(InFolder(folder, "sys.dic")) && IsRegularFile(InFolder(folder, "unk.dic"))
        && IsRegularFile(InFolder(folder, "matrix.bin"));
}

// A folder of links to the package's files with the settings beside them, made under
// another name and then put in place, so that two programs starting at once each see
// a whole folder or none. Nothing when it cannot be made (a read-only cache folder).
std::optional<std::string> FolderWithSettings(const AnalyserDictionary& dictionary, const std::string& workFolder)
{
    const std::string ready = InFolder(workFolder, "analyser-" + dictionary.name);
    if (IsRegularFile(InFolder(ready, "dicrc")) && IsDictionaryFolder(ready)) return ready;
    const std::string making
        = InFolder(workFolder, "analyser-" + dictionary.name + ".new" + std::to_string(SystemCalls.getpid()));
    RemoveTree(making);
    if (Exists(making) || !MakeFolders(making)) return std::nullopt; // one left that is not ours to clear
    for (const std::string& name : FolderEntries(dictionary.folder))
        SystemCalls.symlink(InFolder(dictionary.folder, name).c_str(), InFolder(making, name).c_str());
    // A package folder that could not be read gives no links: a folder of settings alone,
    // once in place, would be taken as whole at every later start.
    if (!IsDictionaryFolder(making) || !ReplaceFileContent(InFolder(making, "dicrc"), DictionarySettings)) {
        RemoveTree(making);
        return std::nullopt;
    }
    if (SystemCalls.rename(making.c_str(), ready.c_str()) != 0) RemoveTree(making); // another program put its folder there first
    return IsDictionaryFolder(ready) ? std::optional(ready) : std::nullopt;
}

std::string_view Field(const std::vector<std::string_view>& fields, std::size_t index)
{
    return index < fields.size() && fields[index] != "*" ? fields[index] : std::string_view();
}

Morpheme MorphemeOf(const mecab_node_t& node, std::string_view text)
{
    Morpheme word;
    word.begin = static_cast<std::size_t>(node.surface - text.data());
    word.length = node.length;
    word.surface.assign(node.surface, node.length);
    word.cost = node.wcost;
    word.known = node.stat == MECAB_NOR_NODE;
    const std::vector<std::string_view> fields = SplitFields(node.feature, ',');
    word.kind = WordKindOf(Field(fields, 0));
    for (std::size_t i = 0; i < 4 && !Field(fields, i).empty(); ++i) word.partOfSpeech.append(i ? "," : "").append(fields[i]);
    const std::string_view base = Field(fields, 6);
    word.dictionaryForm = base.empty() ? word.surface : std::string(base);
    word.reading = Field(fields, 7);
    if (fields.size() > 9) word.accent = ParseAccent(fields[9]);
    return word;
}

} // namespace

struct JapaneseAnalyser::Model {
    const MecabLibrary& mecab;
    mecab_model_t* model = nullptr;
    mecab_t* tagger = nullptr;

    explicit Model(const MecabLibrary& library) : mecab(library) {}
    ~Model()
    {
        if (tagger) mecab.destroy(tagger);
        if (model) mecab.model_destroy(model);
    }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
};

std::span<const AnalyserDictionary> KnownAnalyserDictionaries() { return DebianDictionaries; }

std::unique_ptr<JapaneseAnalyser> JapaneseAnalyser::Open(
    std::span<const AnalyserDictionary> dictionaries, const std::string& workFolder)
{
    const MecabLibrary* const mecab = Mecab();
    if (!mecab) return nullptr;
    for (const AnalyserDictionary& dictionary : dictionaries) {
        if (!IsDictionaryFolder(dictionary.folder)) continue;
        const std::optional<std::string> folder
            = dictionary.needsSettings ? FolderWithSettings(dictionary, workFolder) : std::optional(dictionary.folder);
        if (!folder) continue;
        // No settings file of the system's: the folder given is all it reads.
        const std::string arguments = "-r /dev/null -d " + *folder;
        auto model = std::make_unique<Model>(*mecab);
        model->model = mecab->model_new2(arguments.c_str());
        if (!model->model) continue;
        model->tagger = mecab->model_new_tagger(model->model);
        if (!model->tagger) continue;
        return std::unique_ptr<JapaneseAnalyser>(new JapaneseAnalyser(std::move(model), dictionary.name));
    }
    return nullptr;
}

JapaneseAnalyser::JapaneseAnalyser(std::unique_ptr<Model> model, std::string dictionaryName)
    : FModel(std::move(model)), FDictionaryName(std::move(dictionaryName))
{}

JapaneseAnalyser::~JapaneseAnalyser() = default;

// text parsed into a lattice of its own: the tagger and its model are shared by every
// thread, a lattice is a call's own. Nothing when the analyser could not parse it.
JapaneseAnalyser::Lattice JapaneseAnalyser::Parse(std::string_view text) const
{
    Lattice lattice = NewLattice();
    if (lattice && !ParseInto(text, lattice.get())) lattice.reset();
    return lattice;
}

bool JapaneseAnalyser::ParseInto(std::string_view text, mecab_lattice_t* lattice) const
{
    const MecabLibrary& mecab = FModel->mecab;
    mecab.lattice_set_sentence2(lattice, text.data(), text.size());
    return mecab.parse_lattice(FModel->tagger, lattice) != 0;
}

JapaneseAnalyser::Lattice JapaneseAnalyser::NewLattice() const
{
    return Lattice(FModel->mecab.model_new_lattice(FModel->model), FModel->mecab.lattice_destroy);
}

std::vector<Morpheme> JapaneseAnalyser::Analyse(std::string_view text) const
{
    std::vector<Morpheme> words;
    const Lattice lattice = text.empty() ? Lattice(nullptr, nullptr) : Parse(text);
    if (!lattice) return words;
    for (const mecab_node_t* node = FModel->mecab.lattice_get_bos_node(lattice.get()); node; node = node->next)
        if (node->stat != MECAB_BOS_NODE && node->stat != MECAB_EOS_NODE && node->length > 0)
            words.push_back(MorphemeOf(*node, text));
    return words;
}

std::vector<Morpheme> JapaneseAnalyser::EntriesOf(std::string_view word) const
{
    std::vector<Morpheme> entries;
    const Lattice lattice = word.empty() ? Lattice(nullptr, nullptr) : Parse(word);
    if (!lattice) return entries;
    // The words the lattice holds from the first character on; those as long as the
    // whole text are its entries.
    for (const mecab_node_t* node = FModel->mecab.lattice_get_begin_nodes(lattice.get(), 0); node; node = node->bnext)
        if (node->stat == MECAB_NOR_NODE && node->length == word.size()) entries.push_back(MorphemeOf(*node, word));
    return entries;
}

std::vector<DictionaryEntry> JapaneseAnalyser::DictionaryEntriesOf(std::string_view word, const Lattice& lattice) const
{
    std::vector<DictionaryEntry> entries;
    if (word.empty() || !lattice || !ParseInto(word, lattice.get())) return entries;
    for (const mecab_node_t* node = FModel->mecab.lattice_get_begin_nodes(lattice.get(), 0); node; node = node->bnext) {
        if (node->stat != MECAB_NOR_NODE || node->length != word.size()) continue;
        const std::vector<std::string_view> fields = SplitFields(node->feature, ',');
        const std::string_view base = Field(fields, 6);
        if (!base.empty() && base != word) continue;
        entries.push_back({std::string(Field(fields, 7)), node->wcost});
    }
    return entries;
}

WordKind WordKindOf(std::string_view partOfSpeech)
{
    static constexpr std::pair<std::string_view, WordKind> Kinds[]
        = {{"名詞", WordKind::Noun}, {"動詞", WordKind::Verb}, {"形容詞", WordKind::Adjective}, {"副詞", WordKind::Adverb},
            {"連体詞", WordKind::Adverb}, {"助詞", WordKind::Particle}, {"助動詞", WordKind::Auxiliary},
            {"接続詞", WordKind::Conjunction}, {"接頭詞", WordKind::Prefix}, {"接尾辞", WordKind::Suffix},
            {"感動詞", WordKind::Interjection}, {"記号", WordKind::Symbol}, {"フィラー", WordKind::Interjection}};
    for (const auto& [name, kind] : Kinds)
        if (name == partOfSpeech) return kind;
    return WordKind::Other;
}

std::optional<PitchAccent> ParseAccent(std::string_view field)
{
    const std::size_t slash = field.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == field.size()) return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<std::int32_t> {
        if (digits.empty() || digits.size() > 3) return std::nullopt;
        std::int32_t value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const auto nucleus = number(field.substr(0, slash));
    const auto morae = number(field.substr(slash + 1));
    if (!nucleus || !morae || *nucleus > *morae) return std::nullopt;
    return PitchAccent{*nucleus, *morae};
}
