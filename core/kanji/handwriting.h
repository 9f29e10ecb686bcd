#pragma once
// Handwriting recognition: strokes drawn in order, each a list of points, to the kanji
// they most look like, best first. libzinnia does the recognising, with the Japanese
// model Debian packages (tegaki-zinnia-japanese).

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct StrokePoint {
    double x = 0;
    double y = 0;
};
/// One stroke, from where the pen went down to where it rose.
using Stroke = std::vector<StrokePoint>;

struct HandwritingCandidate {
    /// UTF-8.
    std::string kanji;
    /// The model's own measure: higher is likelier; comparable within one answer only.
    double score = 0;
};

class HandwritingRecognizer {
public:
    /// Opens the model file; throws std::runtime_error saying why it cannot.
    explicit HandwritingRecognizer(const std::string& modelFile);
    ~HandwritingRecognizer();
    HandwritingRecognizer(const HandwritingRecognizer&) = delete;
    HandwritingRecognizer& operator=(const HandwritingRecognizer&) = delete;

    /// The count likeliest characters for strokes drawn in a square from (0, 0) to
    /// (side, side), y downwards, best first; none for no stroke. Where a stroke stands
    /// in the square tells too (the first strokes of a left part, say), so a pad gives
    /// its own side. One thread at a time.
    std::vector<HandwritingCandidate> Recognize(std::span<const Stroke> strokes, std::size_t count, double side) const;
    /// The same at any scale and place: the drawing is fitted into the middle of the
    /// square, keeping its proportions (a thin 一 stays thin), so that the strokes
    /// scaled or moved give the same answer.
    std::vector<HandwritingCandidate> Recognize(std::span<const Stroke> strokes, std::size_t count) const;

private:
    struct Model;
    std::unique_ptr<Model> FModel;
};
