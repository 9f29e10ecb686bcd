#pragma once
// Japanese text cut into words by a morphological analyser (MeCab) and one of the
// dictionaries Debian packages for it. Each word comes with its part of speech, its
// dictionary form and reading, how common the analyser's dictionary says it is (the
// cost it learnt from a corpus), and, where the dictionary knows it, its pitch accent.
// A sentence cut this way reads particles as particles (は, と, で) and an inflected
// word by its dictionary form, which a cut by the longest dictionary entry cannot.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// What kind of word a morpheme is, as far as a learner's look-up cares.
enum class WordKind {
    Noun,
    Verb,
    Adjective,
    Adverb,
    Particle,
    Auxiliary,
    Conjunction,
    Prefix,
    Suffix,
    Interjection,
    Symbol,
    Other
};

/// Where the pitch falls: after the nucleus-th mora (0: it never falls), of morae.
struct PitchAccent {
    std::int32_t nucleus = 0;
    std::int32_t morae = 0;

    bool operator==(const PitchAccent&) const = default;
};

struct Morpheme {
    /// Where the word stands in the analysed text: UTF-8 bytes.
    std::size_t begin = 0;
    std::size_t length = 0;
    std::string surface;
    WordKind kind = WordKind::Other;
    /// The dictionary's own part of speech, its first fields joined by ",": "助詞,格助詞,一般".
    std::string partOfSpeech;
    /// The dictionary form of an inflected word (読む for 読み), else the surface.
    std::string dictionaryForm;
    /// The reading in katakana as the dictionary writes it; empty for a word it does not know.
    std::string reading;
    std::optional<PitchAccent> accent;
    /// The word's own cost in the analyser's dictionary: lower is more common in text.
    std::int32_t cost = 0;
    /// False for a word the dictionary does not hold (guessed from its characters).
    bool known = true;
};

/// An entry of the analyser's dictionary in its dictionary form: how a word written
/// some way is read, and how common it is in text in that reading.
struct DictionaryEntry {
    /// In katakana, as the dictionary writes it.
    std::string reading;
    /// Lower is more common (Morpheme::cost).
    std::int32_t cost = 0;
};

/// A dictionary folder of the analyser, as Debian's packages place them.
struct AnalyserDictionary {
    std::string name; // the package's short name: "naist-jdic", "ipadic-utf8"
    std::string folder;
    /// Whether the package leaves out the analyser's dicrc, which then must be written.
    bool needsSettings = false;
};

/// The dictionaries tried, best first: naist-jdic gives each word its accent.
std::span<const AnalyserDictionary> KnownAnalyserDictionaries();

class JapaneseAnalyser {
public:
    /// The analyser with the first of dictionaries that is there, or nothing when none
    /// is (the caller then cuts text its own way, and says so once). A dictionary
    /// without its settings file is given one in a folder of its own under
    /// workFolder (the user's cache folder), beside links to the package's files.
    static std::unique_ptr<JapaneseAnalyser> Open(
        std::span<const AnalyserDictionary> dictionaries, const std::string& workFolder);
    ~JapaneseAnalyser();
    JapaneseAnalyser(const JapaneseAnalyser&) = delete;
    JapaneseAnalyser& operator=(const JapaneseAnalyser&) = delete;

    /// The words of text (UTF-8), in order; spaces between them are left out. Safe to
    /// call from several threads at once.
    std::vector<Morpheme> Analyse(std::string_view text) const;
    /// Every entry of the analyser's dictionary written as word is (日本 read にほん and
    /// read にっぽん), whichever a sentence would be cut into; none for a word it
    /// holds no entry of.
    std::vector<Morpheme> EntriesOf(std::string_view word) const;
    /// A lattice a caller keeps for its own look-ups, one thread at a time: making one
    /// costs some thirty times the parse of a short word, which a look-up of thousands
    /// of words would pay at each.
    using Lattice = std::unique_ptr<struct mecab_lattice_t, void (*)(struct mecab_lattice_t*)>;
    Lattice NewLattice() const;
    /// The entries written as word is that stand in their dictionary form (not 渡し as
    /// a form of 渡す, which EntriesOf lists too), parsed in lattice (from NewLattice).
    std::vector<DictionaryEntry> DictionaryEntriesOf(std::string_view word, const Lattice& lattice) const;
    /// The dictionary in use, by its package's short name.
    const std::string& DictionaryName() const { return FDictionaryName; }

private:
    struct Model;
    Lattice Parse(std::string_view text) const;
    bool ParseInto(std::string_view text, mecab_lattice_t* lattice) const;
    JapaneseAnalyser(std::unique_ptr<Model> model, std::string dictionaryName);

    std::unique_ptr<Model> FModel;
    std::string FDictionaryName;
};

/// The kind of word a part of speech names (its first field, as the IPA and NAIST
/// dictionaries write it).
WordKind WordKindOf(std::string_view partOfSpeech);
/// "1/2" as an accent; nothing for "*/*" or anything else.
std::optional<PitchAccent> ParseAccent(std::string_view field);
