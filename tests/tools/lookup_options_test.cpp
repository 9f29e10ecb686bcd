// The companion's command line in process: what the parse makes of its arguments, and
// the completion and manual page keeping up with the options the parser knows.
#include "tools/quillmere-lookup/lookup_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// QUILLMERE_SOURCE_DIR comes from the build, so the file is found whatever folder the test runs
// in. A file that cannot be opened records a failure with its path and gives an empty string;
// ASSERT_TRUE is no choice here, since it needs a function that returns void.
std::string ReadSource(const std::string& path)
{
    std::ifstream file(std::string(QUILLMERE_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs the parser on the arguments as main would get them. args is taken by value because argv
// only borrows its characters: the copy has to outlive the call to ParseLookupOptions.
LookupOptions Parse(std::vector<std::string> args)
{
    // The program's name takes the place of argv[0]. It goes in before any c_str() is taken, since
    // the insert moves the strings and would leave earlier pointers dangling.
    args.insert(args.begin(), "quillmere-lookup");
    std::vector<const char*> argv;
    // Unlike main's argv, this one has no null pointer after its last entry, so the count passed
    // along is the only end the parser has.
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseLookupOptions(static_cast<int>(argv.size()), argv.data());
}

// Turns the outcome into a string that a table row can compare. Only UsageError is caught; an
// exception of another type passes through and fails the test. Arguments that parse give "(no
// error)", which differs from each expected message, so a row that wrongly parses fails too.
std::string ParseError(std::vector<std::string> args)
{
    try {
        Parse(std::move(args));
    } catch (const UsageError& e) {
        return e.what();
    }
    return "(no error)";
}

// The texts between each opening and the closing after it.
std::vector<std::string> Between(const std::string& text, const std::string& opening, const std::string& closing)
{
    std::vector<std::string> found;
    // The search goes on one character after the last opening, not after its closing, because a
    // closing may also start the next opening: the line end that closes a tag can be the first
    // character of the next "\n.TP\n".
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        const std::size_t start = at + opening.size();
        // With no closing left, find gives npos and the length stays larger than what remains, so
        // substr takes the text to its end.
        found.push_back(text.substr(start, text.find(closing, start) - start));
    }
    return found;
}

// The words of text that spell an option: "-" or "--" and a letter, apart by spaces,
// quotes or commas.
std::set<std::string> OptionWords(const std::string& text)
{
    std::set<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be looked at.
    for (const char c : text + ' ') {
        if (c != ' ' && c != '"' && c != ',') {
            word += c;
            continue;
        }
        // "--" is tried before "-", or "--dict" would count as one dash followed by a dash and be
        // dropped. The size check comes before word[dashes] is read, so a bare "-" or "--" is no
        // option. From "-h, --help" come "-h" and "--help"; "FILE" and "-5" give nothing.
        const std::size_t dashes = word.starts_with("--") ? 2 : word.starts_with('-') ? 1 : 0;
        if (dashes > 0 && word.size() > dashes && word[dashes] >= 'a' && word[dashes] <= 'z') words.insert(word);
        word.clear();
    }
    return words;
}

TEST(LookupOptions, ParseTakesEachOptionAndTheKeyword)
{
    // Flags stand between options with values, so a flag that swallowed the argument after it
    // would show up as a wrong field or an unknown keyword.
    const LookupOptions all = Parse({"--dict", "d", "--limit", "5", "--case", "--raw", "--mode", "word", "--json", "cat"});
    EXPECT_EQ(all.dictionary, "d");
    EXPECT_EQ(all.limit, 5);
    EXPECT_TRUE(all.exactCase && all.raw && all.json);
    EXPECT_EQ(all.mode, SearchMode::Word);
    EXPECT_EQ(all.keyword, "cat");

    const LookupOptions none = Parse({"cat"});
    EXPECT_EQ(none.dictionary, "") << "left to the caller's default";
    EXPECT_EQ(none.limit, 200);
    // mode has to read as false when --mode was not given, so that no mode can be told from a
    // chosen one.
    EXPECT_FALSE(none.exactCase || none.raw || none.smart || none.json || none.help || none.where || none.mode);

    EXPECT_EQ(Parse({"--limit", "5", "--limit", "7", "cat"}).limit, 7) << "the last of an option given twice";
    EXPECT_EQ(Parse({"--limit", "-5", "cat"}).limit, -5) << "a negative number is a value";
    EXPECT_EQ(Parse({"--dict", "-", "cat"}).dictionary, "-") << "standard input";
    const LookupOptions several = Parse({"--dict", "a", "--smart", "--dict", "b", "--dict", "c", "cat"});
    EXPECT_EQ(several.dictionary, "a") << "the first --dict is the main one";
    EXPECT_EQ(several.moreDictionaries, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(several.keyword, "cat") << "each --dict takes one value";
    EXPECT_TRUE(Parse({"--dict", "a", "cat"}).moreDictionaries.empty());
    EXPECT_EQ(Parse({"-"}).keyword, "-") << "a lone dash is a keyword";
    // An empty argument counts as a keyword, unlike no argument at all, which is the error "no
    // keyword given".
    EXPECT_EQ(Parse({""}).keyword, "");
    EXPECT_EQ(Parse({"--", "-5"}).keyword, "-5");
    EXPECT_EQ(Parse({"--", "--"}).keyword, "--");
    // After "--" the text "--json" is the keyword, so the flag stays off while --smart, given
    // before it, is still an option.
    EXPECT_EQ(Parse({"--smart", "--", "--json"}).json, false);
    EXPECT_TRUE(Parse({"-h"}).help) << "no keyword needed";
    EXPECT_TRUE(Parse({"--where"}).where);
    EXPECT_TRUE(Parse({"--kanji", "猫"}).kanji);
    EXPECT_TRUE(Parse({"--words", "--json"}).words) << "no keyword needed";
    const LookupOptions rankedMode = Parse({"--smart", "--mode", "exact", "--split", "cat"});
    EXPECT_TRUE(rankedMode.smart && rankedMode.split) << "a mode ranks with --smart";
    EXPECT_EQ(rankedMode.mode, SearchMode::Exact);
    // The value of --batch may be left out. At the end of the arguments, or before another option,
    // it becomes "-"; otherwise the next argument is the file, as words.txt is below.
    EXPECT_EQ(Parse({"--batch"}).batch, "-") << "standard input, no keyword needed";
    EXPECT_EQ(Parse({"--batch", "--smart"}).batch, "-");
    EXPECT_EQ(Parse({"--batch", "words.txt", "--smart"}).batch, "words.txt");
    EXPECT_EQ(Parse({"cat"}).batch, std::nullopt);
}

TEST(LookupOptions, ErrorsSayWhatIsWrong)
{
    // Each row holds the whole message, so a change of wording in the parser has to be made here
    // too. The limit 2147483648 is one more than the largest 32-bit signed value, the first number
    // that must be refused.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"an option without its value", {"cat", "--dict"}, "--dict needs a value"},
        {"a value that looks like the end of the options", {"--limit", "--", "cat"}, "--limit takes a whole number, not \"--\""},
        {"an unknown option", {"--colour", "cat"}, "unknown option --colour"},
        {"a dash and a digit before --", {"-5"}, "unknown option -5"},
        {"a dash and a letter before --", {"cat", "-x"}, "unknown option -x"},
        {"two keywords", {"cat", "dog"}, "only one keyword, please"},
        {"two keywords, one after --", {"cat", "--", "dog"}, "only one keyword, please"},
        {"no keyword", {"--json"}, "no keyword given"},
        {"a limit that is no number", {"--limit", "ten", "cat"}, "--limit takes a whole number, not \"ten\""},
        {"a limit beyond 32 bits", {"--limit", "2147483648", "cat"},
            "--limit 2147483648 is out of range (-2147483648 to 2147483647)"},
        {"an unknown mode", {"--mode", "fuzzy", "cat"}, "--mode takes exact, prefix, suffix, word or anywhere, not \"fuzzy\""},
        {"an empty dictionary name", {"--dict", "", "cat"}, "--dict needs a file name"},
        {"kanji and words at once", {"--kanji", "--words"}, "give --kanji or --words"},
        {"an export without words", {"--export", "a.tsv", "cat"}, "--export writes the word list; give --words"},
        {"an export of no known kind", {"--words", "--export", "a.csv"},
            "--export a.csv: name a file ending in .apkg, .txt or .tsv"},
        {"kanji ranked", {"--kanji", "--smart", "猫"}, "--kanji takes no --smart, --mode, --split or --raw"},
        {"words in a mode", {"--words", "--mode", "exact"}, "--words takes no --smart, --mode, --split or --raw"},
        {"words of a sentence", {"--words", "--split"}, "--words takes no --smart, --mode, --split or --raw"},
        {"words of a keyword", {"--words", "cat"}, "--words lists the whole word list; give no keyword"},
        {"kanji of nothing", {"--kanji"}, "no keyword given"},
        {"a batch and a keyword", {"--batch", "words.txt", "cat"}, "--batch reads the keywords from a file; give no KEYWORD"},
        {"a batch of kanji", {"--batch", "--kanji"}, "--batch answers keywords; give no --kanji or --words"},
        {"a batch and a dictionary both from standard input", {"--dict", "-", "--batch"},
            "--batch and --dict cannot both read standard input"},
        {"a batch from standard input and a second dictionary from it", {"--dict", "a", "--dict", "-", "--batch"},
            "--batch and --dict cannot both read standard input"},
        {"two dictionaries from standard input", {"--dict", "-", "--dict", "-", "cat"},
            "only one --dict can read standard input"},
        {"kanji from two files", {"--kanji", "--dict", "a", "--dict", "b", "猫"}, "--kanji reads one file; give --dict once"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseError(c.args), c.message) << c.name;
}

// A new option shows in the help by itself; the completion and the manual page are
// written by hand, so they are held to the parser here, both ways.
TEST(LookupOptions, TheCompletionAndTheManualPageNameEveryOption)
{
    // The parser's own list is the measure for the three texts. Were it empty, a text from which
    // nothing could be read would match it, so the test stops there. The short spellings are left
    // out of longNames because the completion offers long ones only.
    const std::vector<std::string> names = LookupOptionNames();
    ASSERT_FALSE(names.empty());
    std::set<std::string> longNames;
    for (const std::string& name : names)
        if (name.starts_with("--")) longNames.insert(name);

    // The words the completion offers for an argument that begins with "-".
    const std::string completion = ReadSource("tools/quillmere-lookup/quillmere-lookup.bash-completion");
    // A quoted list of plain words adds nothing here, as OptionWords keeps only words with dashes.
    // Comparing whole sets catches an option missing from the completion as well as one the parser
    // no longer knows.
    std::set<std::string> completed;
    for (const std::string& list : Between(completion, "compgen -W '", "'"))
        for (const std::string& word : OptionWords(list)) completed.insert(word);
    EXPECT_EQ(completed, longNames);

    // The tags of the manual page's entries (the line after each .TP), unescaped.
    std::string page = ReadSource("docs/man/quillmere-lookup.1");
    // The backslash goes and the dash moves into its place, so the search can go on from the same
    // position: "\-\-dict" becomes "--dict" in two passes.
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.erase(at, 1);
    // A tag's option must stand after a space, quote or comma. A font escape written directly
    // before its dashes would become the start of the word, and the option would count as
    // undocumented.
    std::set<std::string> documented;
    for (const std::string& tag : Between(page, "\n.TP\n", "\n"))
        for (const std::string& word : OptionWords(tag)) documented.insert(word);
    EXPECT_EQ(documented, std::set<std::string>(names.begin(), names.end()));

    // Each option's entry in the help begins with its spellings.
    const std::string help = LookupHelp();
    // An entry runs from its two-space indent to the next two spaces: "\n  -h, --help    this
    // text" gives "-h, --help". A continuation line is indented further, so its entry is empty and
    // adds nothing, and the bare "--" entry has no letter and is dropped by OptionWords.
    std::set<std::string> helped;
    for (const std::string& entry : Between(help, "\n  ", "  ")) {
        const std::set<std::string> words = OptionWords(entry);
        helped.insert(words.begin(), words.end());
    }
    EXPECT_EQ(helped, std::set<std::string>(names.begin(), names.end()));
}

TEST(LookupOptions, TheHelpKeepsItsShape)
{
    const std::string help = LookupHelp();
    // rfind with position 0 can match only at the start, so this asks whether the help begins with
    // the usage line and the sentence after it.
    EXPECT_EQ(help.rfind(std::string(LookupUsage) + "\n\nSearches the EDICT dictionary for KEYWORD", 0), 0u) << help;
    EXPECT_TRUE(help.ends_with("\n\nExit status: 0 when something was listed (with --batch: for any keyword), 1 when\n"
                               "nothing was, 2 on an error (with --batch also a line that is not valid UTF-8, which\n"
                               "is answered with no record and named on standard error; the lines after it are still\n"
                               "answered).\n"))
        << help;
    // The spaces are part of what is compared: descriptions start in one column, and continuation
    // lines are indented to it.
    EXPECT_NE(help.find("\n  --dict FILE   the dictionary, - for standard input (default: edict beside this\n"
                        "                program, then in the user's data folder, then the edict package's);\n"),
        std::string::npos)
        << help;
    EXPECT_NE(help.find("\n  -h, --help    this text\n"), std::string::npos) << help;
    EXPECT_NE(help.find("\n  --            the next argument is the keyword, even when it begins with -\n"), std::string::npos)
        << help;
}

} // namespace
