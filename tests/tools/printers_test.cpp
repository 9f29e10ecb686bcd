// The companion's printers driven in process, as the options choose them: each kind of
// hit as a result line (UTF-8, or Shift_JIS for --raw) and as a JSON object.
#include "tools/quillmere-lookup/output.h"
#include "tools/quillmere-lookup/printer_choice.h"

#include "core/encoding/euc_codec.h"
#include "core/encoding/jeuc.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace {

// Feeds hand-made hits to the printers HitPrinter picks and compares what they write with expected
// text. Rows pairs each hit with its result line and the JSON fields that set it apart, and
// Printed runs one row through Take and End under an OutputCapture. The first test prints every
// row in both forms from the same hit. The second drives the printers itself, because it needs a
// batch query, which Printed does not pass.
struct Row {
    const char* name;
    std::string keyword; // EUC-JP, as searched
    Hit hit;
    bool raw;
    std::string line; // the result line as printed, without its line end
    nlohmann::json json; // the fields of its JSON object that tell it from the others
};

// The hits' bytes live as long as the rows.
const std::string Cat = Euc("猫 [ねこ] /(n) cat/(P)/");
const std::string Eat = Euc("食べる [たべる] /(v1) to eat/(P)/");
const std::string Neko = Euc("猫 [ねこ] /(s) Neko/");
const std::string Taberu = Euc("食べる");
const std::string_view Reasons[] = {"causative", "negative"};
const std::string Covered = Euc("猫");
const std::string Label = Euc("enamdict ");
const std::array<MatchSpan, 1> CatSpan{{{0, 2}}};

Hit HitOf(std::size_t record, const std::string& text, Tier tier)
{
    Hit hit;
    hit.record = record;
    hit.text = text;
    hit.tier = tier;
    return hit;
}

std::vector<Row> Rows()
{
    Hit plain = HitOf(1, Cat, Tier::Anywhere);
    plain.spans = CatSpan;
    Hit deinflected = HitOf(4, Eat, Tier::Deinflected);
    deinflected.matched = Taberu;
    deinflected.reasons = Reasons;
    Hit covered = HitOf(1, Cat, Tier::Exact);
    covered.covered = Covered;
    // Counted in characters, not bytes: 猫 follows the two characters of この, so it starts at 2,
    // though its EUC-JP byte offset is 4. With its length of one character it becomes the JSON
    // span {2, 1}.
    covered.coveredFrom = 2;
    Hit labelled = HitOf(2, Neko, Tier::Exact);
    labelled.dictionary = 1;
    labelled.dictionaryName = "enamdict";
    // The label brings its own trailing space and opens the result line; the JSON object takes
    // dictionaryName instead.
    labelled.label = Label;
    return {
        {"a plain hit", Euc("猫"), plain, false, "[000001] 猫 [ねこ] /(n) cat/(P)/", {{"record", 1}, {"tier", "anywhere"}}},
        {"a deinflected hit", Euc("食べさせない"), deinflected, false,
            "[000004] 食べる [たべる] /(v1) to eat/(P)/  ← 食べさせない: causative negative",
            {{"matched", "食べる"}, {"reasons", {"causative", "negative"}}, {"tier", "deinflected"}}},
        {"a word a sentence begins with", Euc("この猫"), covered, false, "[000001] 猫 [ねこ] /(n) cat/(P)/  ← 猫",
            {{"matched", "猫"}, {"span", {2, 1}}}},
        {"a hit of a second dictionary", Euc("猫"), labelled, false, "enamdict [000002] 猫 [ねこ] /(s) Neko/",
            {{"dictionary", "enamdict"}, {"record", 2}}},
        {"raw Shift_JIS", Euc("猫"), plain, true, EucToSjis(Euc("[000001] 猫 [ねこ] /(n) cat/(P)/")), {{"record", 1}}},
    };
}

std::string Printed(const PrintForm& form, const Row& row)
{
    std::string text;
    {
        // Declared before the printer and so destroyed after it; text is read only once the block
        // has ended both.
        const OutputCapture capture(text);
        const std::unique_ptr<HitSink> printer = HitPrinter(form, row.keyword);
        printer->Take(row.hit);
        printer->End(1);
    }
    return text;
}

TEST(PrintersTest, EachKindOfHitAsALineAndAsJson)
{
    const std::string end = std::string(100, '=') + "\n1Records HIT!\n";
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Printed({false, row.raw}, row), row.line + "\n" + end);
        // The raw flag is passed here too, yet the object must hold UTF-8: for the Shift_JIS row,
        // JSON wins over raw.
        const std::string json = Printed({true, row.raw}, row);
        ASSERT_EQ(json.find('\n'), json.size() - 1) << "one line, no separator or count";
        const nlohmann::json object = nlohmann::json::parse(json);
        for (const auto& [key, value] : row.json.items()) EXPECT_EQ(object[key], value) << key;
        EXPECT_EQ(object.contains("dictionary"), !row.hit.dictionaryName.empty());
        EXPECT_EQ(object["text"], EucToUtf8(row.hit.text));
    }
}

// In a batch every object names its query, and one more closes the answer.
TEST(PrintersTest, ABatchsJsonNamesTheQueryAndEndsWithTheCount)
{
    std::string text;
    {
        const OutputCapture capture(text);
        const std::unique_ptr<HitSink> printer = HitPrinter({true, false}, Euc("猫"), BatchQuery{"猫", ""});
        printer->Take(Rows()[0].hit);
        printer->End(1);
        // No Take comes first, so this query yields only its closing object, with count 0 and the
        // error.
        HitPrinter({true, false}, "", BatchQuery{"\xff", "the keyword is not valid UTF-8"})->End(0);
    }
    // Splits at the first line end only: lines[0] is the hit's object, lines[1] both closing
    // objects with their line ends.
    const auto lines = std::vector<std::string>{text.substr(0, text.find('\n')), text.substr(text.find('\n') + 1)};
    EXPECT_EQ(nlohmann::json::parse(lines[0])["query"], "猫");
    // Compared as bytes, which works because the printer's ordered_json keeps the order of
    // insertion. The lone byte FF comes out as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(lines[1],
        "{\"query\":\"猫\",\"count\":1}\n{\"query\":\"\xEF\xBF\xBD\",\"count\":0,\"error\":\"the keyword is not valid "
        "UTF-8\"}\n");
}

} // namespace
