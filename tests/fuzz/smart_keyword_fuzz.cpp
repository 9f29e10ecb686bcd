// A libFuzzer target over the smart search's keyword: every input is a keyword (as
// EUC-JP bytes, or as UTF-8 encoded the way the programs encode what is typed) and a
// way to search it (ranked in each mode, split, filtered; case, limit), run over a
// small dictionary of every line form. Sanitizers catch what goes wrong inside; the
// sink checks what comes out (each hit a record of the store, its places inside it,
// in order and apart, the count the hits given).
//
// Built apart from everything else, with clang:
//   cmake -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUILLMERE_FUZZ=ON -DQUILLMERE_GUI=OFF \
//         -DQUILLMERE_TESTS=OFF -DQUILLMERE_BENCH=OFF
//   cmake --build build-fuzz -j 6 --target quillmere-smart-keyword-fuzz
//   mkdir -p fuzz-corpus && build-fuzz/bin/quillmere-smart-keyword-fuzz fuzz-corpus tests/fuzz/seeds \
//         -dict=tests/fuzz/smart_keyword.dict -runs=2000000 -jobs=5 -workers=5
// A crash leaves its input as crash-* in the folder it ran in; give that file alone to
// the program to run it again.
#include "core/dictionary/owned_hit.h"
#include "core/dictionary/record_store.h"
#include "core/encoding/euc_codec.h"
#include "core/search/smart_search.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Lines of both forms and their edges: entry numbers, common marks, tags in
// parentheses, kana only, katakana, verbs to deinflect, a sentence's words, English
// with markup, a record without glosses, one without its last slash, empty glosses.
const char* const Dictionary[] = {
    "　？？？ /EDICT, EDICT_SUB(P), EDICT2 Japanese-English Electronic Dictionary Files/Created: 2027-01-01/",
    "猫 [ねこ] /(n) (1) cat (esp. the domestic cat, Felis catus)/(2) (col) geisha/(P)/",
    "猫舌 [ねこじた] /(n,adj-no) cat tongue/aversion to hot food/(P)/",
    "食べる(P);喰べる(iK) [たべる(P)] /(v1,vt) (1) to eat/(2) to live on (e.g. a salary)/(P)/EntL1358280X/",
    "行く(P);逝く;往く(oK) [いく(P);ゆく] /(v5k-s,vi) (1) to go/to move/(2) to die/(P)/EntL1578850X/",
    "来る(P) [くる(P)] /(vk,vi) (1) to come/(2) to arrive/(P)/",
    "する /(vs-i) (1) to do/to carry out/(P)/",
    "勉強 [べんきょう] /(n,vs) (1) study/(2) diligence/(P)/",
    "美味しい [おいしい] /(adj-i) (uk) delicious/tasty/(P)/",
    "静か [しずか] /(adj-na) quiet/silent/(P)/",
    "キャット /(n) cat/",
    "テレビ /(n) (abbr) television/TV/(P)/",
    "ねこじゃらし /(n) (uk) foxtail/",
    "は /(prt) (pronounced わ in modern Japanese) topic marker particle/",
    "の /(prt) (1) indicates possessive/",
    "私 [わたし] /(pn,adj-no) I/me/(P)/",
    "学生 [がくせい] /(n) student/(P)/",
    "です /(cop,aux-v) be/is/(P)/",
    "ＣＡＴ;CAT /(n) computer-aided testing/",
    "ｖ /(n) {ling} the letter v/",
    "(P) /(n) an entry that is a tag/",
    "無い [ない] /(adj-i) (uk) nonexistent/(P)/",
    "ー /(n) long mark/",
    "食べる [たべる] /(n) a noun that looks like a verb/",
    "なし",
    "空 [から] //",
    "終 [おわり] /(n) the end with no last slash",
    "x [y",
    "/(n) a record that begins with its glosses/",
    "",
};

const RecordStore& Store()
{
    static const RecordStore store = [] {
        RecordStore records;
        for (const char* line : Dictionary) records.Add(Utf8ToEuc(line).value());
        return records;
    }();
    return store;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "smart keyword fuzz: %s\n", what);
    std::abort();
}

// Checks each hit against the store as it comes.
class CheckedSink final : public HitSink {
public:
    explicit CheckedSink(const RecordStore& store) : FStore(store) {}

    void Take(const Hit& hit) override
    {
        if (FEnded) Fail("a hit after the end");
        if (hit.record >= FStore.Count()) Fail("a record the store does not have");
        if (hit.text != FStore[hit.record]) Fail("a hit whose text is not its record's");
        std::size_t after = 0;
        for (const MatchSpan& span : hit.spans) {
            if (span.start < after || span.length == 0 || span.start + span.length > hit.text.size())
                Fail("a place out of order, empty or outside its record");
            after = span.start + span.length;
        }
        kept = OwnedHit(hit); // and the copy reads all it points at
        ++taken;
    }
    void End(std::int32_t count) override
    {
        if (FEnded) Fail("two ends");
        if (count != taken) Fail("an end that counts other hits than were given");
        FEnded = true;
    }

    std::int32_t taken = 0;
    OwnedHit kept;

private:
    const RecordStore& FStore;
    bool FEnded = false;
};

constexpr SearchMode Modes[]
    = {SearchMode::Anywhere, SearchMode::Exact, SearchMode::Prefix, SearchMode::Suffix, SearchMode::Word};
constexpr std::int32_t Limits[] = {200, 1, 0, 3};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte says how: bits 0-2 the search, bit 3 the case, bits 4-5 the
    // limit, bit 6 the keyword's form.
    const std::uint8_t how = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string keyword(input);
    if (how & 0x40) {
        const std::optional<std::string> encoded = Utf8ToEuc(input);
        if (!encoded) return 0;
        keyword = *encoded;
    }
    const bool ignoreCase = (how & 0x08) != 0;
    const std::int32_t limit = Limits[(how >> 4) & 3];
    const unsigned search = how & 7;

    static SmartSearcher searcher(Store());
    CheckedSink sink(Store());
    std::size_t total = 0;
    std::int32_t count = 0;
    if (search < 5) {
        count = searcher.Ranked(keyword, ignoreCase, limit, sink, &total, Modes[search]);
    } else if (search == 5) {
        count = searcher.Split(keyword, ignoreCase, sink);
    } else {
        count = searcher.Filtered(keyword, Modes[(how >> 4) % 5], ignoreCase, limit, sink, &total);
    }
    if (count != sink.taken) Fail("a count other than the hits given");
    if (search != 5 && total < static_cast<std::size_t>(count)) Fail("a total below the hits listed");
    return 0;
}
