// Handwriting recognition with the model of the Debian package, fed the KanjiVG strokes
// of python3-kanjidraw (read where the package puts it): the drawn kanji among the
// first, at any scale, and the refusals.
#include "core/kanji/handwriting.h"

#include "core/os/file_content.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace {

// SetUp looks for both this file and the stroke data, and skips the test when either is absent, so
// a machine without the packages reports a skip and no failure.
const std::string Model = "/usr/share/tegaki/models/zinnia/handwriting-ja.model";
const std::string KanjiVgStrokes = "/usr/lib/python3/dist-packages/kanjidraw/data.json";

// The strokes of kanji, each from its first point to its last, in a square of 256.
std::vector<Stroke> StrokesOf(const std::string& kanji)
{
    // Parsed at the first call and kept for the later ones. The result of the read is dereferenced
    // at once, so a caller must know that the file is there: the tests that come here use the
    // fixture below, whose SetUp has looked for it.
    static const nlohmann::json data = nlohmann::json::parse(*ReadFileContent(KanjiVgStrokes));
    for (const auto& [count, drawn] : data.items())
        if (drawn.contains(kanji)) {
            std::vector<Stroke> strokes;
            // Four numbers make a stroke of two points, x and y of the start and then of the end;
            // a curve between them is not in the data.
            for (const auto& line : drawn[kanji])
                strokes.push_back(
                    {{line[0].get<double>(), line[1].get<double>()}, {line[2].get<double>(), line[3].get<double>()}});
            return strokes;
        }
    // A kanji in no group gives no strokes, which the scale test asserts against before it asks
    // the recognizer.
    return {};
}

// Leaves the scores out, so two results are equal when they hold the same kanji in the same order,
// even if the scores differ a little.
std::vector<std::string> Kanji(const std::vector<HandwritingCandidate>& candidates)
{
    std::vector<std::string> kanji;
    for (const HandwritingCandidate& candidate : candidates) kanji.push_back(candidate.kanji);
    return kanji;
}

class Handwriting : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Model) || !std::filesystem::exists(KanjiVgStrokes))
            GTEST_SKIP() << "needs the Debian packages tegaki-zinnia-japanese and python3-kanjidraw";
        // Reached only when both files exist. GoogleTest does not run the body of a test skipped
        // in SetUp, so the bodies use the recognizer without asking whether it is there.
        recognizer.emplace(Model);
    }
    std::optional<HandwritingRecognizer> recognizer;
};

TEST_F(Handwriting, TheDrawnKanjiIsAmongTheFirstTenAtAnyScale)
{
    for (const char* kanji : {"猫", "語", "一", "国", "鬱"}) {
        const std::vector<Stroke> strokes = StrokesOf(kanji);
        ASSERT_FALSE(strokes.empty()) << kanji;
        const auto candidates = Kanji(recognizer->Recognize(strokes, 10, 256));
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), kanji), candidates.end()) << kanji;

        // The same strokes in screen pixels, ten times larger, and in a 109-unit box.
        for (const double scale : {10.0, 109.0 / 256}) {
            // A fresh copy for each scale, so the factors do not multiply.
            std::vector<Stroke> scaled = strokes;
            for (Stroke& stroke : scaled)
                for (StrokePoint& point : stroke) point = {point.x * scale, point.y * scale};
            // The side of the square grows with the strokes, to 2560 and to 109, so they fill the
            // same part of it and the whole list must stay the same, order included.
            EXPECT_EQ(Kanji(recognizer->Recognize(scaled, 10, 256 * scale)), candidates) << kanji << " at " << scale;
            // Compared with the unscaled strokes without a square, not with the candidates above,
            // which were found within a square of 256.
            EXPECT_EQ(Kanji(recognizer->Recognize(scaled, 10)), Kanji(recognizer->Recognize(strokes, 10)))
                << kanji << " at " << scale << " with no square given";
        }
    }
}

TEST_F(Handwriting, BestFirstAndAsManyAsAsked)
{
    const auto candidates = recognizer->Recognize(StrokesOf("猫"), 20, 256);
    ASSERT_EQ(candidates.size(), 20u);
    // Equal scores next to each other pass: the order fails only where a later score is greater
    // than the one before it.
    EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end(),
        [](const HandwritingCandidate& a, const HandwritingCandidate& b) { return a.score > b.score; }));
    EXPECT_TRUE(recognizer->Recognize(StrokesOf("猫"), 0, 256).empty());
    EXPECT_TRUE(recognizer->Recognize({}, 10).empty()) << "no stroke";
    EXPECT_TRUE(recognizer->Recognize(std::vector<Stroke>{{}, {}}, 10, 256).empty()) << "strokes without points";
    EXPECT_EQ(recognizer->Recognize(std::vector<Stroke>{{{5, 5}}}, 3).size(), 3u) << "a dot is a stroke too";
}

// Needs no fixture, as neither file is a real model: the first path is never created, the second
// file holds plain text. So this runs without the packages too.
TEST(HandwritingModel, AFileThatIsNoModelIsRefusedByName)
{
    TempDir dir;
    for (const std::string& file : {(dir.Path() / "none.model").string(), dir.Write("bad.model", "no model")}) {
        try {
            HandwritingRecognizer recognizer(file);
            FAIL() << file;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

} // namespace
