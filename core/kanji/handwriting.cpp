// The drawing's square is scaled to the model's. Where a stroke stands in the square
// tells the model something: over the KanjiVG strokes of the 6,355 KANJIDIC kanji the
// first candidate is right more often in the square they were drawn in than when each
// drawing is fitted into one (bench/kanji_bench.cpp measures both). A drawing with no
// square of its own (a file of points at any scale) is fitted; a pad gives its side.
#include "core/kanji/handwriting.h"

#include "core/os/mapped_file.h"
#include "core/os/zinnia_library.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The side of the square the model is fed.
constexpr double ModelSide = 300;

} // namespace

// The model is mapped by the system layer and handed to zinnia as bytes, which it
// reads in place.
struct HandwritingRecognizer::Model {
    Model(const ZinniaLibrary& library, const std::string& fileName) : zinnia(library), file(fileName) {}
    ~Model() { zinnia.recognizer_destroy(recognizer); }

    const ZinniaLibrary& zinnia;
    MappedFile file;
    zinnia_recognizer_t* recognizer = zinnia.recognizer_new();
};

namespace {

const ZinniaLibrary& InstalledZinnia()
{
    if (const ZinniaLibrary* zinnia = Zinnia()) return *zinnia;
    throw std::runtime_error("Cannot recognise handwriting: libzinnia is not installed (the package libzinnia0)");
}

} // namespace

HandwritingRecognizer::HandwritingRecognizer(const std::string& modelFile)
    : FModel(std::make_unique<Model>(InstalledZinnia(), modelFile))
{
    const auto bytes = FModel->file.Bytes();
    if (!FModel->zinnia.recognizer_open_from_ptr(FModel->recognizer, reinterpret_cast<const char*>(bytes.data()), bytes.size()))
        throw std::runtime_error(
            "Cannot open the handwriting model \"" + modelFile + "\": " + FModel->zinnia.recognizer_strerror(FModel->recognizer));
}

HandwritingRecognizer::~HandwritingRecognizer() = default;

std::vector<HandwritingCandidate> HandwritingRecognizer::Recognize(
    std::span<const Stroke> strokes, std::size_t count, double side) const
{
    std::vector<HandwritingCandidate> candidates;
    if (count == 0 || !(side > 0)) return candidates;
    const ZinniaLibrary& zinnia = FModel->zinnia;
    const double scale = ModelSide / side;
    const auto place
        = [&](double coordinate) { return static_cast<int>(std::lround(std::clamp(coordinate * scale, 0.0, ModelSide))); };
    const std::unique_ptr<zinnia_character_t, void (*)(zinnia_character_t*)> character(
        zinnia.character_new(), zinnia.character_destroy);
    zinnia.character_set_width(character.get(), static_cast<std::size_t>(ModelSide));
    zinnia.character_set_height(character.get(), static_cast<std::size_t>(ModelSide));
    std::size_t id = 0;
    for (const Stroke& stroke : strokes) {
        if (stroke.empty()) continue;
        for (const StrokePoint& point : stroke) zinnia.character_add(character.get(), id, place(point.x), place(point.y));
        ++id;
    }
    if (id == 0) return candidates;
    const std::unique_ptr<zinnia_result_t, void (*)(zinnia_result_t*)> result(
        zinnia.recognizer_classify(FModel->recognizer, character.get(), count), zinnia.result_destroy);
    if (!result) return candidates;
    for (std::size_t i = 0; i < zinnia.result_size(result.get()); ++i)
        candidates.push_back({zinnia.result_value(result.get(), i), zinnia.result_score(result.get(), i)});
    return candidates;
}

std::vector<HandwritingCandidate> HandwritingRecognizer::Recognize(std::span<const Stroke> strokes, std::size_t count) const
{
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (const Stroke& stroke : strokes)
        for (const StrokePoint& point : stroke) {
            left = std::min(left, point.x), right = std::max(right, point.x);
            top = std::min(top, point.y), bottom = std::max(bottom, point.y);
        }
    if (left > right) return {};
    // The drawing in the middle of a square whose side is its longer side and a tenth
    // more on each side.
    const double extent = std::max({right - left, bottom - top, 1e-9});
    const double side = extent * 1.25;
    const double x = (side - (right - left)) / 2 - left, y = (side - (bottom - top)) / 2 - top;
    std::vector<Stroke> placed(strokes.begin(), strokes.end());
    for (Stroke& stroke : placed)
        for (StrokePoint& point : stroke) point = {point.x + x, point.y + y};
    return Recognize(placed, count, side);
}
