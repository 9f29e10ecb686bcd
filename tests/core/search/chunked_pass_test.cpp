// The pass over the store run in chunks: the list, its order among equal scores and
// the count are what one pass gives, wherever the chunks' bounds fall.
#include "core/search/chunked_pass.h"

#include "core/search/smart_search.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Each hit's record and score, and the count before the cut.
using Listed = std::tuple<std::vector<std::size_t>, std::vector<std::int32_t>, std::size_t>;

Listed Ranked(SmartSearcher& searcher, std::size_t chunks, const std::string& keyword, std::int32_t limit, SearchMode mode)
{
    searcher.UsePassChunks(chunks);
    std::size_t total = 0;
    Listed listed;
    for (const OwnedHit& hit : searcher.Ranked(keyword, true, limit, &total, mode)) {
        std::get<0>(listed).push_back(hit.record);
        std::get<1>(listed).push_back(hit.score);
    }
    std::get<2>(listed) = total;
    return listed;
}

TEST(ChunkBounds, CoverEveryRecordOnceInOrder)
{
    RecordStore store;
    for (int i = 0; i < 10; ++i) store.Add("word [reading] /gloss/");
    for (const std::size_t chunks : {1, 2, 3, 10, 25}) {
        const std::vector<std::size_t> bounds = ChunkBounds(store, chunks);
        ASSERT_GE(bounds.size(), 2U) << chunks;
        EXPECT_EQ(bounds.front(), 0U);
        EXPECT_EQ(bounds.back(), store.Count());
        // More chunks than records: no chunk is empty.
        if (chunks <= store.Count())
            EXPECT_EQ(bounds.size() - 1, chunks);
        else
            EXPECT_LE(bounds.size() - 1, store.Count());
        for (std::size_t i = 1; i < bounds.size(); ++i) EXPECT_LT(bounds[i - 1], bounds[i]) << chunks;
    }
}

// Records of equal score stand on both sides of every bound: which of them make a
// short list is decided by their order, as in one pass.
TEST(ChunkedPass, GivesTheListOfOnePass)
{
    RecordStore store;
    store.Add(Euc("　？？？ /EDICT header/"));
    for (int i = 0; i < 4; ++i) {
        store.Add(Euc("黒猫 [くろねこ] /(n) black cat/"));
        store.Add(Euc("猫 [ねこ] /(n) cat/(P)/"));
        store.Add(Euc("目録 [もくろく] /(n) catalogue/"));
        store.Add(Euc("猫背 [ねこぜ] /(n) stoop/cat's back/"));
        store.Add(Euc("飛ぶ [とぶ] /(v5b,vi) to fly/to jump/(P)/"));
    }
    ASSERT_EQ(ChunkBounds(store, 3).size(), 4U);
    SmartSearcher searcher(store);
    for (const char* keyword : {"cat", "black cat", "ねこ", "to", "o"})
        for (const std::int32_t limit : {1, 3, 200})
            for (const SearchMode mode : {SearchMode::Anywhere, SearchMode::Word}) {
                const Listed one = Ranked(searcher, 1, Euc(keyword), limit, mode);
                EXPECT_TRUE(mode != SearchMode::Anywhere || !std::get<0>(one).empty()) << keyword;
                for (const std::size_t chunks : {2, 3, 7, 30})
                    EXPECT_EQ(Ranked(searcher, chunks, Euc(keyword), limit, mode), one)
                        << keyword << " limit " << limit << " in " << chunks << " chunks";
            }
}

} // namespace
