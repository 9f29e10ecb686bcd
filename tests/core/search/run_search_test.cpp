// The one search call's table of decisions over two tiny dictionaries: which search
// runs for each kind of request, and how two dictionaries make one list, each row
// with its lines, the End's count and the total.
#include "core/search/run_search.h"

#include "core/dictionary/result_lines.h"
#include "core/encoding/euc_codec.h"
#include "core/loading/load_dictionary.h"
#include "tests/support/encodings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> MainRecords = {
    "　？？？ /EDICT test/",
    "猫 [ねこ] /(n) cat/(P)/",
    "子猫 [こねこ] /(n) kitten/",
    "猫舌 [ねこじた] /(n) sensitivity to hot food/",
    "食べる [たべる] /(v1) to eat/(P)/",
};
const std::vector<std::string> NameRecords = {
    "　？？？ /ENAMDICT test/",
    "猫田 [ねこた] /(s) Nekota/",
    "猫 [ねこ] /(s) Neko/",
};

// A dictionary whose loader fills it with records, counting its loads.
SearchedDictionary Dictionary(const std::string& name, const std::vector<std::string>& records, int* loads = nullptr)
{
    return SearchedDictionary({name, name, {}, false}, [records, loads](const std::string&, RecordStore& store) {
        store.Clear();
        for (const std::string& record : records) store.Add(Euc(record));
        if (loads) ++*loads;
        return true;
    });
}

// The result lines in UTF-8 as the companion prints them, and the End as a line.
class Lines final : public HitSink {
public:
    explicit Lines(std::string keyword) : FKeyword(std::move(keyword)) {}
    void Take(const Hit& hit) override { lines.push_back(EucToUtf8(ResultLine(hit, FKeyword))); }
    void End(std::int32_t count) override { lines.push_back("End " + std::to_string(count)); }

    std::vector<std::string> lines;

private:
    std::string FKeyword;
};

struct Row {
    const char* name;
    const char* keyword; // UTF-8, as typed; nullptr for one EUC-JP cannot hold
    SearchRequest request;
    bool both; // the names dictionary searched too
    std::vector<std::string> lines;
    std::size_t total;
};

SearchRequest Request(std::int32_t limit, bool ranked, SearchMode mode = SearchMode::Anywhere, bool split = false)
{
    SearchRequest request;
    request.limit = limit;
    request.ranked = ranked;
    request.mode = mode;
    request.split = split;
    request.countTotal = true;
    return request;
}

const Row Rows[] = {
    {"plain", "猫", Request(200, false), false,
        {"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000002] 子猫 [こねこ] /(n) kitten/",
            "[000003] 猫舌 [ねこじた] /(n) sensitivity to hot food/", "End 3"},
        3},
    {"plain cut by the limit, the rest counted", "猫", Request(1, false), false, {"[000001] 猫 [ねこ] /(n) cat/(P)/", "End 1"},
        3},
    {"a mode", "猫", Request(200, false, SearchMode::Prefix), false,
        {"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000003] 猫舌 [ねこじた] /(n) sensitivity to hot food/", "End 2"}, 2},
    {"ranked", "猫", Request(200, true), false,
        {"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000003] 猫舌 [ねこじた] /(n) sensitivity to hot food/",
            "[000002] 子猫 [こねこ] /(n) kitten/", "End 3"},
        3},
    {"ranked and a mode", "猫", Request(200, true, SearchMode::Suffix), false,
        {"[000001] 猫 [ねこ] /(n) cat/(P)/", "[000002] 子猫 [こねこ] /(n) kitten/", "End 2"}, 2},
    {"a sentence's words", "猫を食べる", Request(200, false, SearchMode::Anywhere, true), false,
        {"[000001] 猫 [ねこ] /(n) cat/(P)/  ← 猫", "[000004] 食べる [たべる] /(v1) to eat/(P)/  ← 食べる", "End 2"}, 2},
    {"two in turn, the limit over both", "猫", Request(4, false), true,
        {"edict    [000001] 猫 [ねこ] /(n) cat/(P)/", "edict    [000002] 子猫 [こねこ] /(n) kitten/",
            "edict    [000003] 猫舌 [ねこじた] /(n) sensitivity to hot food/", "enamdict [000001] 猫田 [ねこた] /(s) Nekota/",
            "End 4"},
        5},
    {"two by score", "猫", Request(3, true), true,
        {"edict    [000001] 猫 [ねこ] /(n) cat/(P)/", "enamdict [000002] 猫 [ねこ] /(s) Neko/",
            "edict    [000003] 猫舌 [ねこじた] /(n) sensitivity to hot food/", "End 3"},
        5},
    {"a sentence cut by the main one's words alone", "猫を食べる", Request(200, true, SearchMode::Anywhere, true), true,
        {"edict    [000001] 猫 [ねこ] /(n) cat/(P)/  ← 猫", "edict    [000004] 食べる [たべる] /(v1) to eat/(P)/  ← 食べる",
            "End 2"},
        2},
    {"a sentence with no Japanese in it is searched ranked, as a phrase", "to eat",
        Request(200, false, SearchMode::Anywhere, true), true, {"[000004] 食べる [たべる] /(v1) to eat/(P)/", "End 1"}, 1},
    {"limit 0 tests record 0 alone", "猫", Request(0, false), false, {"End 0"}, 3},
    {"limit 0 over two", "猫", Request(0, false), true, {"End 0"}, 5},
    {"a keyword of spaces lists nothing, not even the End", "   ", Request(200, true), true, {}, 0},
    {"a keyword EUC-JP cannot hold lists only the End", nullptr, Request(200, false), true, {"End 0"}, 0},
    {"the plain search finds no emoji", "猫😀", Request(200, false), false, {"End 0"}, 0},
    {"the ranked search passes over it", "猫😀", Request(1, true), false, {"[000001] 猫 [ねこ] /(n) cat/(P)/", "End 1"}, 3},
    {"a sentence passes over it", "猫😀を食べる", Request(200, false, SearchMode::Anywhere, true), false,
        {"[000001] 猫 [ねこ] /(n) cat/(P)/  ← 猫", "[000004] 食べる [たべる] /(v1) to eat/(P)/  ← 食べる", "End 2"}, 2},
    {"an emoji alone is no keyword of spaces: the ranked search ends on nothing", "😀", Request(200, true), false, {"End 0"}, 0},
};

TEST(RunSearchTest, EachRequestRunsItsSearch)
{
    SearchedDictionary main = Dictionary("edict", MainRecords);
    SearchedDictionary names = Dictionary("enamdict", NameRecords);
    main.Load();
    names.Load();
    SearchedDictionary* const both[] = {&main, &names};
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        SearchRequest request = row.request;
        request.keyword = row.keyword ? RequestKeyword(std::string_view(row.keyword), request) : std::nullopt;
        Lines sink(request.keyword.value_or(""));
        const SearchOutcome outcome = RunSearch(request, std::span(both).first(row.both ? 2 : 1), sink);
        EXPECT_EQ(sink.lines, row.lines);
        EXPECT_EQ(outcome.total, row.total);
        EXPECT_EQ(outcome.listed, static_cast<std::int32_t>(row.lines.empty() ? 0 : row.lines.size() - 1));
    }
}

// A streamed dictionary is read from its file by the plain search and the modes, and
// loaded only for the searches that need its records, or when its bytes are not the
// records as they stand.
TEST(RunSearchTest, AStreamedDictionaryIsLoadedOnlyWhenASearchNeedsItsRecords)
{
    const TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        SearchRequest request;
        int loads;
    };
    std::string lf, crlf;
    for (const std::string& record : MainRecords) {
        lf += Euc(record) + "\n";
        crlf += Euc(record) + "\r\n";
    }
    const Case cases[] = {
        {"plain from the file", lf, Request(200, false), 0},
        {"a mode from the file", lf, Request(200, false, SearchMode::Prefix), 0},
        {"ranked from the records", lf, Request(200, true), 1},
        {"a CR in the file: from the records", crlf, Request(200, false), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.Write("edict", c.bytes);
        int loads = 0;
        // The loader's records differ from the file's, to tell which were searched.
        SearchedDictionary streamed({"edict", file, {}, true}, [&](const std::string&, RecordStore& store) {
            ++loads;
            store.Clear();
            store.Add(Euc(MainRecords[1]));
            return true;
        });
        SearchRequest request = c.request;
        request.countTotal = false;
        request.keyword = Euc("猫");
        SearchedDictionary* const one[] = {&streamed};
        Lines sink(*request.keyword);
        for (int twice = 0; twice < 2; ++twice) RunSearch(request, one, sink);
        EXPECT_EQ(loads, c.loads);
        EXPECT_EQ(sink.lines.front(), c.loads ? "[000000] 猫 [ねこ] /(n) cat/(P)/" : "[000001] 猫 [ねこ] /(n) cat/(P)/");
    }
}

// The main records after as many others as make them too many to index within a frame.
std::string ManyRecords()
{
    std::string bytes;
    for (const std::string& record : MainRecords) bytes += Euc(record) + "\n";
    for (int i = 0; bytes.size() < 2 * SearchedDictionary::BuiltAtOnceBelow; ++i)
        bytes += "WORD" + std::to_string(i) + " /(n) filler/\n";
    return bytes;
}

// The window's ranked search never waits for an index: while it is built the plain
// search answers, and once it is over the same request is ranked. The index built off
// the caller's thread is saved as one built at once would be.
TEST(RunSearchTest, ARankedSearchThatMayNotWaitIsPlainWhileTheIndexIsBuilt)
{
    const TempDir dir;
    const std::string file = dir.Write("edict", ManyRecords());
    const std::string folder = (dir.Path() / "cache").string() + "/";
    {
        SearchedDictionary main({"edict", file, [&] { return folder; }, false},
            [](const std::string& path, RecordStore& store) { return LoadDictionary(path, store).succeeded; });
        SearchedDictionary names = Dictionary("enamdict", NameRecords);
        main.Load();
        names.Load();
        SearchedDictionary* const both[] = {&main, &names};
        const auto search = [&](std::size_t dictionaries, bool wait) {
            SearchRequest request = Request(200, true);
            request.keyword = Euc("猫");
            request.scanWhileIndexing = !wait;
            Lines sink(*request.keyword);
            const SearchOutcome outcome = RunSearch(request, std::span(both).first(dictionaries), sink);
            sink.lines.push_back(outcome.indexing ? "indexing" : "ranked");
            return sink.lines;
        };
        EXPECT_EQ(search(2, false),
            (std::vector<std::string>{"edict    [000001] 猫 [ねこ] /(n) cat/(P)/", "edict    [000002] 子猫 [こねこ] /(n) kitten/",
                "edict    [000003] 猫舌 [ねこじた] /(n) sensitivity to hot food/", "enamdict [000001] 猫田 [ねこた] /(s) Nekota/",
                "enamdict [000002] 猫 [ねこ] /(s) Neko/", "End 5", "indexing"}))
            << "both in turn, as the plain search lists them";
        const std::vector<std::string> ranked{"[000001] 猫 [ねこ] /(n) cat/(P)/",
            "[000003] 猫舌 [ねこじた] /(n) sensitivity to hot food/", "[000002] 子猫 [こねこ] /(n) kitten/", "End 3", "ranked"};
        EXPECT_EQ(search(1, true), ranked) << "a search that waits has the build handed over";
        EXPECT_EQ(search(1, false), ranked);
        EXPECT_EQ(search(2, false).back(), "ranked") << "the small one was indexed at once";
    } // the save of the index is over when its dictionary is
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) saved.push_back(entry.path().extension());
    EXPECT_EQ(saved, std::vector<std::string>{".index"}) << "saved by the build off the thread";
}

// A dictionary loaded anew or gone while its index is built waits for the build, which
// reads its records, and never takes the index of the records it had before.
TEST(RunSearchTest, ALoadOrTheEndOfTheDictionaryWaitsForItsIndexBuild)
{
    const TempDir dir;
    const std::string many = dir.Write("many", ManyRecords());
    const std::string few = dir.Write("few", Euc(NameRecords[0] + "\n" + NameRecords[2] + "\n"));
    std::string file = many;
    const DictionaryLoader loader = [&](const std::string&, RecordStore& store) { return LoadDictionary(file, store).succeeded; };
    {
        SearchedDictionary gone({"edict", many, {}, false}, loader);
        gone.Load();
        EXPECT_FALSE(gone.IndexAtHand()) << "built off the thread";
    } // gone with its build under way
    SearchedDictionary reloaded({"edict", many, {}, false}, loader);
    reloaded.Load();
    EXPECT_FALSE(reloaded.IndexAtHand());
    file = few;
    reloaded.Load();
    EXPECT_TRUE(reloaded.IndexAtHand()) << "few records are indexed at once";
    SearchRequest request = Request(200, true);
    request.keyword = Euc("猫");
    request.scanWhileIndexing = true;
    SearchedDictionary* const one[] = {&reloaded};
    Lines sink(*request.keyword);
    EXPECT_FALSE(RunSearch(request, one, sink).indexing);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"[000001] 猫 [ねこ] /(s) Neko/", "End 1"}));
}

// Two dictionaries that have saved indexes read their records by them at once, each
// on a thread of its own, without their loaders, and list exactly what they listed
// when the loaders read them.
TEST(RunSearchTest, SavedRecordsOfSeveralDictionariesAreReadAtOnceAndListAsLoaded)
{
    const TempDir dir;
    const std::string folder = (dir.Path() / "cache").string() + "/";
    std::vector<std::string> files;
    for (const auto& [name, records] : {std::pair{"edict", MainRecords}, std::pair{"enamdict", NameRecords}}) {
        std::string bytes;
        for (const std::string& record : records) bytes += Euc(record) + "\n";
        files.push_back(dir.Write(name, bytes));
    }
    int loads = 0;
    const auto ranked = [&] {
        std::vector<std::unique_ptr<SearchedDictionary>> held;
        for (const std::string& file : files)
            held.push_back(std::make_unique<SearchedDictionary>(
                DictionarySource{std::filesystem::path(file).filename().string(), file, [&] { return folder; }, true},
                [&](const std::string& path, RecordStore& store) {
                    ++loads;
                    return LoadDictionary(path, store).succeeded;
                }));
        SearchedDictionary* const both[] = {held[0].get(), held[1].get()};
        SearchRequest request = Request(200, true);
        request.keyword = Euc("猫");
        Lines sink(*request.keyword);
        RunSearch(request, both, sink);
        return sink.lines;
    };
    const std::vector<std::string> loaded = ranked();
    EXPECT_EQ(loads, 2) << "no saved index yet";
    EXPECT_EQ(loaded.size(), 6u);
    loads = 0;
    EXPECT_EQ(ranked(), loaded);
    EXPECT_EQ(loads, 0) << "both read by their saved indexes";
}

} // namespace
