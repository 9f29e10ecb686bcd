// The finder's questions asked of core/kanji, and the answers printed. A drawing is
// read as JSON: [[[x, y], [x, y], ...], ...], a list of strokes in the order drawn.
#include "tools/quillmere-lookup/kanji_finder_command.h"

#include "core/app/kanji_files.h"
#include "core/encoding/utf8_characters.h"
#include "core/kanji/handwriting.h"
#include "core/kanji/kanji_dictionary.h"
#include "core/kanji/kanji_search.h"
#include "core/kanji/radical_table.h"
#include "core/os/file_content.h"
#include "tools/quillmere-lookup/output.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace {

// Answers two kinds of question about kanji and prints one result a line. RunKanjiFinder settles
// on a dictionary file, then either hands a drawing to Recognise, which reads the strokes, loads
// the handwriting model and prints its candidates, or builds a query from radicals, stroke count
// and SKIP code and prints what FindKanji returns. Both paths take their cap from Limit, print
// through Print and end in status 0 or 1. When a data file fails to load with std::runtime_error,
// Missing adds the Debian package to the reason.
std::string Missing(KanjiData data, const std::string& file, const std::string& why)
{
    return why + "\n(" + file + " comes with the Debian package " + std::string(SourceOf(data).packages) + ")";
}

// Data needs a static Load that takes a file name and throws std::runtime_error on failure; other
// exceptions pass through unchanged.
template <typename Data> Data Loaded(KanjiData kind, const std::string& file)
{
    try {
        return Data::Load(file);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(Missing(kind, file, e.what()));
    }
}

std::string DrawingText(const std::string& file)
{
    if (file == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    Outcome<std::string> text = ReadFileContent(file);
    if (!text) throw std::runtime_error(text.Reason());
    return std::move(*text);
}

std::vector<Stroke> Drawing(const std::string& file)
{
    const std::string text = DrawingText(file);
    // Throws every time, so the code after each check can rely on the shape just tested.
    const auto refuse = [&](const std::string& why) {
        throw std::runtime_error("The drawing \"" + file + "\" is no list of strokes, each a list of [x, y] points: " + why);
    };
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line refuses in our own words.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) refuse("it is no JSON");
    if (!json.is_array()) refuse("it is no list");
    std::vector<Stroke> strokes;
    for (const nlohmann::json& stroke : json) {
        if (!stroke.is_array()) refuse("a stroke is no list");
        // The reference stays good because no stroke is added until this one's points are read. An
        // empty stroke is kept as a stroke without points.
        Stroke& points = strokes.emplace_back();
        for (const nlohmann::json& point : stroke) {
            // The order of the tests matters: point[0] and point[1] may be read only once the
            // point is known to be a list of two.
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
                refuse("a point is no [x, y]");
            points.push_back({point[0].get<double>(), point[1].get<double>()});
        }
    }
    return strokes;
}

void Print(const LookupOptions& options, char32_t kanji, int strokes, const double* score)
{
    if (!options.json) {
        PrintLine(Utf8Of(kanji));
        return;
    }
    nlohmann::ordered_json line;
    line["kanji"] = Utf8Of(kanji);
    // A count of 0 stands for unknown and is written as null, so the field is there in every
    // object.
    line["strokes"] = strokes > 0 ? nlohmann::ordered_json(strokes) : nullptr;
    if (score) line["score"] = *score;
    PrintLine(line.dump());
}

// A negative limit becomes 0; cast directly, -1 would turn into the largest std::size_t and lift
// the cap.
std::size_t Limit(const LookupOptions& options) { return options.limit < 0 ? 0 : static_cast<std::size_t>(options.limit); }

int Recognise(const LookupOptions& options, const KanjiDictionary& dictionary, std::span<const std::string> folders)
{
    const std::vector<Stroke> strokes = Drawing(*options.draw);
    const std::string model = FindKanjiData(KanjiData::Handwriting, folders);
    std::unique_ptr<const HandwritingRecognizer> recognizer;
    // The recogniser is made in its constructor, not by a Load, so Loaded cannot serve here. The
    // pointer lets it outlive the try block.
    try {
        recognizer = std::make_unique<const HandwritingRecognizer>(model);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(Missing(KanjiData::Handwriting, model, e.what()));
    }
    std::size_t listed = 0;
    for (const HandwritingCandidate& candidate : recognizer->Recognize(strokes, Limit(options))) {
        const char32_t kanji = DecodeUtf8Character(candidate.kanji, 0).code;
        // Without --json the dictionary was left empty; the 0 passed on then does no harm, as
        // plain output prints no stroke count.
        const KanjiFigures* figures = dictionary.FiguresOf(kanji);
        Print(options, kanji, figures ? figures->strokes : 0, &candidate.score);
        ++listed;
    }
    return listed > 0 ? 0 : 1;
}

} // namespace

int RunKanjiFinder(const LookupOptions& options, std::span<const std::string> folders)
{
    const std::string dictionaryFile
        = options.dictionary.empty() ? FindKanjiData(KanjiData::Dictionary, folders) : options.dictionary;
    // A drawing is recognised without the dictionary, which only adds stroke counts.
    KanjiDictionary dictionary;
    // A search needs the dictionary in any case, a drawing just for the stroke counts of its JSON.
    if (!options.draw || options.json) dictionary = Loaded<KanjiDictionary>(KanjiData::Dictionary, dictionaryFile);
    if (options.draw) return Recognise(options, dictionary, folders);

    KanjiQuery query;
    query.strokes = options.strokes;
    if (options.skip) query.skip = ParseSkipCode(*options.skip);
    // Stays empty when no radicals are asked for, so a search by strokes or SKIP code does not
    // need the radical file.
    RadicalTable radicals;
    if (!options.radicals.empty()) {
        radicals = Loaded<RadicalTable>(KanjiData::Radicals, FindKanjiData(KanjiData::Radicals, folders));
        // std::invalid_argument is no std::runtime_error, so it is rethrown as the type the header
        // promises.
        try {
            query.radicals = RadicalsOf(radicals, options.radicals);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(e.what());
        }
    }
    const std::vector<FoundKanji> found = FindKanji(query, dictionary, radicals);
    const std::size_t shown = std::min(found.size(), Limit(options));
    for (std::size_t i = 0; i < shown; ++i) Print(options, found[i].kanji, found[i].strokes, nullptr);
    return shown > 0 ? 0 : 1;
}
