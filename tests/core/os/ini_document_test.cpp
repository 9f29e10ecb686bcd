// The INI text: values found the profile-string way, set values placed where those
// functions place them, every other byte kept, and the integer value forms.
#include "core/os/ini_document.h"

#include "tests/support/bytes.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

namespace {

// Runs IniDocument through tables of named rows: Value looks an entry up by section and key,
// SetValue changes or adds one, and Content gives the whole text back. The set test also reads
// each new value back, so placing and finding must agree. ParseProfileInteger is checked apart, on
// the text of a value alone.
TEST(IniDocument, FindsValuesTheProfileWay)
{
    // The first [download] has EdictZip only inside a comment and the second has it as an entry;
    // the lookup stops at the first section and so finds none.
    const IniDocument document("[download]\n"
                               "UserAgent=\n"
                               "  EdictUrl =  http://example.org/a b  \n"
                               "; EdictZip=a comment is no entry of ours\n"
                               "[Setting]\n"
                               "x=1\n"
                               "[download]\n"
                               "EdictZip=second section\n"
        + Sjis("[ソフト]\nア=kana a\n"));
    const struct {
        const char* name;
        std::string section;
        std::string key;
        // An entry with nothing after the equals sign gives an empty value, while nullopt means
        // there is no such entry.
        std::optional<std::string_view> expected;
    } cases[] = {
        {"present but empty", "download", "UserAgent", ""},
        {"blanks around key and value", "download", "EdictUrl", "http://example.org/a b"},
        {"names ignore letter case", "DOWNLOAD", "edicturl", "http://example.org/a b"},
        {"only a section's first occurrence counts", "download", "EdictZip", std::nullopt},
        {"absent section", "nothing", "x", std::nullopt},
        {"Shift_JIS names", Sjis("ソフト"), Sjis("ア"), "kana a"},
        {"a second byte that looks like a letter is no letter", Sjis("ソフト"), Sjis("ヂ"), std::nullopt},
    };
    // In Shift_JIS ア is 83 41 and ヂ is 83 61. Folding case byte by byte would take 41 and 61 for A
    // and a and mix the two keys up.
    for (const auto& c : cases) EXPECT_EQ(document.Value(c.section, c.key), c.expected) << c.name;
}

TEST(IniDocument, KeepsEveryByteItDoesNotSet)
{
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        // A std::string, because the row with the zero byte gives its length: 10 bytes of section
        // line, then A, =, the zero and the line end make 14.
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"no line end at the end", "[Setting]\nA=1"},
        {"CR LF and LF mixed, a lone CR inside a line", "[Setting]\r\nA=1\rB\n\r\n"},
        {"byte-order mark", bom + "[Setting]\nA=1\n"},
        {"bytes valid in no encoding", "[Setting]\nA=\xFD\x80\xFF\n"},
        {"a zero byte", std::string("[Setting]\nA=\0\n", 14)},
    };
    // Compared as hex, so a failure shows line ends and invalid bytes readably.
    for (const auto& c : cases) EXPECT_EQ(ToHex(IniDocument(c.content).Content()), ToHex(c.content)) << c.name;
    EXPECT_EQ(IniDocument(bom + "[Setting]\nA=1\n").Value("Setting", "A"), "1") << "the mark does not belong to the first line";
}

// A key that is found keeps its place, but its whole line is written anew: "limitcount = 5"
// becomes "LimitCount=NEW", without the blanks. A missing key goes behind the section's last
// entry, before the blank line that follows it.
TEST(IniDocument, SetsAValueWhereTheKeyStandsOrAddsIt)
{
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string before;
        const char* section;
        // A last line without a line end stays so when it is replaced or a key is added behind it;
        // a new section completes that line first and ends with a line end of its own.
        std::string after;
    } cases[] = {
        {"replaced in place", "; mine\n[Setting]\nLimitCount=5\nOther=x\n", "Setting",
            "; mine\n[Setting]\nLimitCount=NEW\nOther=x\n"},
        {"name matched without case, written as asked", "[setting]\nlimitcount = 5\n", "Setting", "[setting]\nLimitCount=NEW\n"},
        {"added after the section's last entry", "[Setting]\nA=1\n\n[download]\nB=2\n", "Setting",
            "[Setting]\nA=1\nLimitCount=NEW\n\n[download]\nB=2\n"},
        {"section added at the end", "[download]\nB=2", "Setting", "[download]\nB=2\n[Setting]\nLimitCount=NEW\n"},
        {"a first write makes the file", "", "Setting", "[Setting]\nLimitCount=NEW\n"},
        {"CR LF file keeps CR LF", "[Setting]\r\nA=1\r\n", "Setting", "[Setting]\r\nA=1\r\nLimitCount=NEW\r\n"},
        {"Shift_JIS lines kept byte for byte", Sjis("[Setting]\nメモ=表示\n"), "Setting",
            Sjis("[Setting]\nメモ=表示\nLimitCount=NEW\n")},
        {"last line without a line end", "[Setting]\nLimitCount=5", "Setting", "[Setting]\nLimitCount=NEW"},
        {"added to a last line without a line end", "[Setting]\nA=1", "Setting", "[Setting]\nA=1\nLimitCount=NEW"},
        {"byte-order mark kept before the first line", bom + "[Setting]\nA=1\n", "Setting",
            bom + "[Setting]\nA=1\nLimitCount=NEW\n"},
        {"byte-order mark of an otherwise empty file", bom, "Setting", bom + "[Setting]\nLimitCount=NEW\n"},
    };
    for (const auto& c : cases) {
        IniDocument document(c.before);
        document.SetValue(c.section, "LimitCount", "NEW");
        EXPECT_EQ(document.Content(), c.after) << c.name;
        EXPECT_EQ(document.Value(c.section, "LimitCount"), "NEW") << c.name;
    }
}

// The whole text must be a number: signed decimal, or unsigned hex after 0x or $. Decimal must fit
// 32 signed bits, whereas hex may fill all 32, so $FFFFFFFF is -1 and 0x100000000, one bit too
// long, is nothing.
TEST(IniDocument, ReadsIntegersByTheProfileRules)
{
    const struct {
        const char* value;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"200", 200},
        {"-4", -4},
        {"+7", 7},
        {"0x10", 16},
        {"0X1f", 31},
        {"$20", 32},
        {"$FFFFFFFF", -1},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"ten", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-$10", std::nullopt},
        {"0x-5", std::nullopt},
        {"+-5", std::nullopt},
        {"0x100000000", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseProfileInteger(c.value), c.expected) << '"' << c.value << '"';
}

} // namespace
