// The keyword cleaned as text really comes: what stands around a word, the marks of a
// pasted text that are no part of it, and the looser forms it is tried in.
#include "core/search/cleaned_keyword.h"

#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how a typed or pasted keyword is made ready for a search. The tables are written in UTF-8
// and turned into EUC-JP by Euc(), so typed text and expected result are compared as EUC bytes.
// CleanedKeyword is tried first on what stands at a word's ends, then on bytes no table maps, on
// pasted marks such as tags and ruby, and on long runs of marks that never close. IsBlankKeyword
// is checked on its own, and the LooserForms tests call the four functions that loosen a word
// further, each by itself. The tests share no state, so they can run in any order.
TEST(CleanedKeyword, WhatStandsAroundAWordGoesAndWhatIsInsideStays)
{
    const struct {
        const char* rule;
        const char* typed;
        const char* cleaned;
    } cases[] = {
        {"corner brackets", "「猫」", "猫"},
        {"double corner brackets", "『猫』", "猫"},
        {"lenticular brackets", "【猫】", "猫"},
        {"full-width parentheses", "（猫）", "猫"},
        {"ASCII brackets", "[neko]", "neko"},
        {"curly quotes", "“猫”", "猫"},
        {"ASCII quotes", "'neko'", "neko"},
        {"ideographic comma and full stop", "猫、。", "猫"},
        {"middle dot", "・猫・", "猫"},
        {"full-width ! and ?", "猫！？", "猫"},
        {"ASCII punctuation", "neko?!.", "neko"},
        {"ellipsis", "猫…", "猫"},
        {"full-width letters and digits", "ｎｅｋｏ１", "neko1"},
        {"full-width space", "　猫　", "猫"},
        {"ASCII spaces", "  neko  ", "neko"},
        {"half-width katakana", "ﾈｺ", "ネコ"},
        {"half-width katakana, sound mark", "ﾃﾚﾋﾞ", "テレビ"},
        {"half-width katakana, half sound mark", "ﾊﾟﾝ", "パン"},
        {"half-width katakana, ヴ", "ｳﾞｧｲｵﾘﾝ", "ヴァイオリン"},
        {"half-width long mark", "ｺｰﾋｰ", "コーヒー"},
        {"long marks before a word are a dash", "ーー猫", "猫"},
        {"long marks alone", "ーーー", ""},
        {"inside stays", "「猫」と「犬」", "猫」と「犬"},
        {"a hyphen of romaji stays", "ra-men", "ra-men"},
        {"an apostrophe inside stays", "kon'ya", "kon'ya"},
    };
    // EXPECT_EQ lets the loop go on after a failure, so one run reports every broken row; the
    // rule's text tells which, as the EUC bytes themselves are hard to read.
    for (const auto& c : cases) EXPECT_EQ(CleanedKeyword(Euc(c.typed)), Euc(c.cleaned)) << c.rule;
}

// Bytes a keyword may hold that no table maps (given raw, or cut from a record): 0x8E
// with a byte above the half-width katakana stays as it is, and so does a lead byte
// without its trail.
TEST(CleanedKeyword, CharactersOfNoTableStayAsTheyAre)
{
    // The fields own their text because some rows are joined at run time: a const char* into such
    // a temporary would dangle. The raw bytes are added outside Euc(), since they are already EUC
    // and not UTF-8 to be converted.
    const struct {
        const char* name;
        std::string typed;
        std::string cleaned;
    } cases[] = {
        {"0x8E above the half-width katakana", "\x8E\xE0", "\x8E\xE0"},
        {"0x8E with the last trail byte", "\x8E\xFE", "\x8E\xFE"},
        {"after a word, in brackets", Euc("「猫") + "\x8E\xEF" + Euc("」"), Euc("猫") + "\x8E\xEF"},
        {"a lead byte at the end", Euc("猫") + "\xB0", Euc("猫") + "\xB0"},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanedKeyword(c.typed), c.cleaned) << c.name;
}

TEST(CleanedKeyword, SpacesOfEitherWidthAreBlank)
{
    // Blank covers the empty keyword as well as one made up only of ASCII spaces, tabs and
    // full-width spaces. A full stop is enough to make a keyword not blank, although
    // CleanedKeyword takes the same mark off the end of a word.
    EXPECT_TRUE(IsBlankKeyword(""));
    EXPECT_TRUE(IsBlankKeyword(Euc(" 　\t ")));
    EXPECT_FALSE(IsBlankKeyword(Euc("　。")));
}

TEST(CleanedKeyword, TheMarksOfAPastedTextAreNoPartOfItsWord)
{
    // One byte value stands for the emoji, the zero-width space and the no-break space alike, so
    // only its place can decide what becomes of it: at either end of the word it goes, between two
    // characters it turns into a space.
    const std::string passedOver(1, PassedOver);
    const struct {
        const char* rule;
        std::string typed;
        std::string cleaned;
    } cases[] = {
        {"an emoji after a word", Euc("猫") + passedOver, Euc("猫")},
        {"a zero-width space before one", passedOver + Euc("勉強"), Euc("勉強")},
        {"a no-break space inside one is a space", Euc("日本") + passedOver + Euc("語"), Euc("日本 語")},
        {"HTML tags", Euc("<b>猫</b>"), Euc("猫")},
        {"a tag with attributes", Euc("<span class=\"x\">猫</span>"), Euc("猫")},
        {"no tag without a letter after <", Euc("1<2"), Euc("1<2")},
        {"ruby after its word", Euc("漢字《かんじ》"), Euc("漢字")},
        {"ruby inside the word", Euc("食《た》べる"), Euc("食べる")},
        {"ruby with the mark of where its base begins", Euc("｜東京《とうきょう》"), Euc("東京")},
        {"ruby brackets with nothing before them are brackets", Euc("《かんじ》"), Euc("かんじ")},
        {"ruby without its close stays", Euc("漢字《かんじ"), Euc("漢字《かんじ")},
        {"HTML ruby: the readings go with their tags", Euc("<ruby>漢<rt>かん</rt>字<RT>じ</RT></ruby>"), Euc("漢字")},
        {"and the brackets shown where ruby is not", Euc("<ruby>猫<rp>(</rp><rt>ねこ</rt><rp>)</rp></ruby>"), Euc("猫")},
        {"a reading tag never closed goes alone", Euc("猫<rt>ねこ"), Euc("猫ねこ")},
        {"a reading in brackets after a kanji", Euc("犬(いぬ)"), Euc("犬")},
        {"in full-width brackets", Euc("犬（いぬ）が"), Euc("犬が")},
        {"brackets holding no reading stay", Euc("犬(dog)x"), Euc("犬(dog)x")},
        {"a hashtag's mark", Euc("#日本語"), Euc("日本語")},
        {"a full-width one", Euc("＃日本語 ＃猫"), Euc("日本語 猫")},
        {"a # in ASCII stays", Euc("C#"), Euc("C#")},
        {"marks that are all there is stay", Euc("#"), Euc("#")},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanedKeyword(c.typed), c.cleaned) << c.rule;
}

// A tag, a ruby or a reading that never closes is text, however many open; only the
// brackets at the end go, as around any word.
TEST(CleanedKeyword, MarksThatNeverCloseAreText)
{
    // Each round adds five EUC bytes: one each for <, a and (, and two for 《. With 猫 in front the
    // input is 5002 bytes long. Cleaning takes off only the last three, 《(, and stops at the
    // letter a, which leaves 4999.
    std::string opened;
    for (int i = 0; i < 1000; ++i) opened += Euc("<a《(");
    EXPECT_EQ(CleanedKeyword(Euc("猫") + opened), Euc("猫") + opened.substr(0, opened.size() - Euc("《(").size()));
}

// Ruby readings opened and never closed, however many: each tag goes alone.
TEST(CleanedKeyword, ReadingTagsThatNeverCloseGoAlone)
{
    // No <rt> here has its </rt>, so there is no reading to drop with it: the four characters of
    // the tag go and the 猫 after it is kept, a thousand times over. A closed pair would take its 猫
    // along.
    std::string opened, cats;
    for (int i = 0; i < 1000; ++i) {
        opened += Euc("<rt>猫");
        cats += Euc("猫");
    }
    EXPECT_EQ(CleanedKeyword(opened), cats);
}

TEST(LooserForms, EachTakesOffOneKindOfWhatIsNoWord)
{
    // Each row names the function it calls, so one table serves all four. The ヴ rows need the
    // longer match tried first: ヴァ becomes バ as a pair, and only a ヴ with no small vowel after it,
    // as in ヴーヴ, becomes ブ. For WithoutNonWords, Latin letters go when Japanese stands beside them
    // but stay when they are the whole word, as in cat★.
    const struct {
        const char* rule;
        std::string (*form)(std::string_view);
        std::string word;
        std::string looser;
    } cases[] = {
        {"a space inside a Japanese word", WithoutSpacesInside, Euc("日本 語"), Euc("日本語")},
        {"several spaces", WithoutSpacesInside, Euc("日本   語"), Euc("日本語")},
        {"a romaji phrase", WithoutSpacesInside, Euc("arigatou gozaimasu"), Euc("arigatougozaimasu")},
        {"a space beside ASCII in mixed text stays", WithoutSpacesInside, Euc("I like 寿司"), Euc("I like 寿司")},
        {"a space beside a digit stays", WithoutSpacesInside, Euc("3 人"), Euc("3 人")},
        {"quotes inside a sentence", MarksAsSpaces, Euc("ありがとう」と「言った"), Euc("ありがとう と 言った")},
        {"an ASCII bracket or a long mark stays", MarksAsSpaces, Euc("猫)ー"), Euc("猫)ー")},
        {"the middle dot between a loanword's parts", LoanwordSpelling, Euc("ノート・パソコン"), Euc("ノートパソコン")},
        {"ヴァ", LoanwordSpelling, Euc("ヴァイオリン"), Euc("バイオリン")},
        {"ヴィ", LoanwordSpelling, Euc("ヴィールス"), Euc("ビールス")},
        {"ヴェ", LoanwordSpelling, Euc("ヴェランダ"), Euc("ベランダ")},
        {"ヴォ", LoanwordSpelling, Euc("ヴォーカル"), Euc("ボーカル")},
        {"ヴュ", LoanwordSpelling, Euc("ヴュー"), Euc("ビュー")},
        {"ヴ alone, and at the end", LoanwordSpelling, Euc("ヴーヴ"), Euc("ブーブ")},
        {"a symbol after a word", WithoutNonWords, Euc("猫★"), Euc("猫")},
        {"symbols of row 2 and a circled number of code page 932", WithoutNonWords, Euc("→") + "\xAD\xA1" + Euc("猫♪"),
            Euc("猫")},
        {"Latin letters beside Japanese", WithoutNonWords, Euc("東京www"), Euc("東京")},
        {"ASCII between Japanese words", WithoutNonWords, Euc("I like 寿司!"), Euc("寿司")},
        {"digits count", WithoutNonWords, Euc("3人"), Euc("3人")},
        {"word marks are words", WithoutNonWords, Euc("時々〆切ー"), Euc("時々〆切ー")},
        {"English keeps its letters", WithoutNonWords, Euc("cat★"), Euc("cat")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.form(c.word), c.looser) << c.rule;
}

TEST(LooserForms, LoanwordSpellingStepsByCharacters)
{
    // ヴ is A5 F4; a kanji whose second byte is A5 before one whose first is F4 is no ヴ.
    const std::string kanjiPair = "\xB0\xA5\xF4\xA1";
    // The characters here are B0 A5 and F4 A1. A plain byte search would find A5 F4 at offset 1,
    // across the two, and writing ブ (A5 D6) there would give B0 A5 D6 A1, which changes the second
    // character.
    EXPECT_EQ(LoanwordSpelling(kanjiPair), kanjiPair);
}

} // namespace
