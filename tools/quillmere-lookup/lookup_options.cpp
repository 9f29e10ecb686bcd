// The companion's options on CLI11. An option is one call in DefineOptions: its
// spellings, what it sets or how its value is checked, and its entry in the help.
#include "tools/quillmere-lookup/lookup_options.h"

#include "core/kanji/kanji_dictionary.h"

#include <CLI/CLI.hpp>

#include "core/app/word_export.h"
#include <algorithm>

#include <charconv>
#include <string_view>

// Turns the command line into one LookupOptions value and makes the help from the same
// definitions. The CommandLine constructor registers each option with CLI11, which fills the
// fields directly or through callbacks that check the value. ParseLookupOptions runs that parser,
// rewords its errors as UsageError, then refuses combinations that do not go together. LookupHelp
// and LookupOptionNames build a CommandLine without parsing and walk its options, so a new option
// shows up in both by itself. These usage lines are written by hand and have to be kept in step.
const char* const LookupUsage = "usage: quillmere-lookup [--dict FILE]... [--limit N] [--case] [--raw] [--smart] [--mode MODE]\n"
                                "                        [--split] [--json] [--] KEYWORD | --batch [FILE] | --kanji [--json] "
                                "TEXT | --read [--json] TEXT | --words [--json | --export FILE] | --where\n"
                                "       quillmere-lookup [--radicals PARTS] [--strokes N] [--skip CODE] | --draw FILE  [--json] "
                                "[--limit N]";

namespace {

const char* const Description = "Searches the EDICT dictionary for KEYWORD and prints every record that holds it,\n"
                                "numbered, then a separator and the number of hits.\n";
const char* const ExitStatus = "Exit status: 0 when something was listed (with --batch: for any keyword), 1 when\n"
                               "nothing was, 2 on an error (with --batch also a line that is not valid UTF-8, which\n"
                               "is answered with no record and named on standard error; the lines after it are still\n"
                               "answered).\n";
// CLI11 handles this mark itself, so it is not among the defined options. The parse looks for it
// and the help adds its entry by hand.
const char* const OptionsEnd = "--";
const char* const OptionsEndHelp = "the next argument is the keyword, even when it begins with -";
// Where the help's descriptions begin; a line break in a description goes on there.
const std::size_t HelpColumn = 16;

// Negative numbers are accepted here; what they mean is left to the code that uses the limit.
std::int32_t ParseLimit(const std::string& text)
{
    std::int32_t limit = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    // Tested first, so that a number too big, such as 99999999999, is named as out of range and
    // not as no number.
    if (error == std::errc::result_out_of_range)
        throw UsageError("--limit " + text + " is out of range (-2147483648 to 2147483647)");
    // from_chars stops at the first character that does not fit: "20x" reads 20 but ends before
    // the x, and is refused. It takes no leading space or plus sign either.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError("--limit takes a whole number, not \"" + text + "\"");
    return limit;
}

int ParseStrokes(const std::string& text)
{
    int strokes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), strokes);
    // One message covers all failures, overflow included: "0", "85", "7a" and "99999999999" are
    // refused alike, "1" and "84" pass.
    if (error != std::errc() || end != text.data() + text.size() || strokes < 1 || strokes > 84)
        throw UsageError("--strokes takes a stroke count from 1 to 84, not \"" + text + "\"");
    return strokes;
}

SearchMode ParseMode(const std::string& text)
{
    if (const auto mode = ModeByName(text)) return *mode;
    throw UsageError("--mode takes exact, prefix, suffix, word or anywhere, not \"" + text + "\"");
}

// The parser with every option defined, and the values it fills.
struct CommandLine {
    // The parser keeps the addresses of options and keywords, and its callbacks capture this, so a
    // CommandLine must stay where it was built: do not copy or move it.
    CommandLine();

    LookupOptions options;
    std::vector<std::string> keywords;
    // Declared last and so destroyed first, before the values it points to.
    CLI::App app;
};

// The defaults have to be set before the first option is added, since CLI11 copies them into an
// option when it is created. The order of the calls below is also the order of the entries in the
// help.
CommandLine::CommandLine()
{
    // The help is ours, made from the options below; -h and --help are one of them.
    app.set_help_flag();
    // Unknown options are left for the parse to name in our words.
    app.allow_extras();
    // An option given twice takes its last value, as it always has.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // TakeAll overrides the default set above, so the callback gets the files of all the --dict
    // options in one list. Without allow_extra_args(false) a vector option would go on taking
    // arguments, and in "--dict edict neko" the keyword would be read as a second file.
    app.add_option_function<std::vector<std::string>>(
           "--dict",
           [this](const std::vector<std::string>& files) {
               for (const std::string& file : files) {
                   if (file.empty()) throw UsageError("--dict needs a file name");
                   // An empty dictionary means none was given yet, which is why an empty name is
                   // refused above. With --dict a --dict b --dict c, a becomes the dictionary, and
                   // b and c follow in moreDictionaries in that order.
                   if (options.dictionary.empty())
                       options.dictionary = file;
                   else
                       options.moreDictionaries.push_back(file);
               }
           },
           "the dictionary, - for standard input (default: edict beside this\n"
           "program, then in the user's data folder, then the edict package's);\n"
           "given again, each file is searched too, as one list: the first's\n"
           "hits first, or with --smart all ranked together, each line labelled\n"
           "with its file's name (in JSON, a \"dictionary\" field); --split cuts\n"
           "by the first's words; a further one that cannot be read is named on\n"
           "standard error and left out")
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // A value that needs checking comes in as text and goes through a function of ours. The
    // UsageError thrown there is no CLI::ParseError, so it passes the handlers in
    // ParseLookupOptions with its wording intact.
    app.add_option_function<std::string>(
           "--limit", [this](const std::string& text) { options.limit = ParseLimit(text); },
           "list at most N records (default 200)")
        ->type_name("N");
    app.add_flag("--case", options.exactCase, "letter case counts (default: it does not)");
    app.add_flag("--raw", options.raw, "take the keyword and print the records as Shift_JIS bytes");
    app.add_flag("--smart", options.smart,
        "best entries first, by one score: a headword or reading that is\n"
        "the keyword, the dictionary form of an inflected keyword (食べた:\n"
        "食べる) and a gloss that is it lead, common words and first senses\n"
        "next; romaji, either kana, English and sentences are understood");
    app.add_option_function<std::string>(
           "--mode", [this](const std::string& text) { options.mode = ParseMode(text); },
           "only records that hold the keyword so: exact, prefix or suffix (a\n"
           "headword or reading), word (a whole word of a gloss), or anywhere\n"
           "(the default: every record that holds it); with --smart, the ranked\n"
           "hits the mode allows")
        ->type_name("MODE");
    app.add_flag("--split", options.split,
        "cut a sentence into words and list each word's best entry: with\n"
        "the MeCab analyser (open-jtalk-mecab-naist-jdic or mecab-ipadic-utf8)\n"
        "particles and endings as such and inflected words by their\n"
        "dictionary form; without it, by the longest words from the left,\n"
        "which reads particles as nouns (said once on standard error)");
    app.add_flag("--json", options.json, "one JSON object a record (JSON Lines), no separator or count");
    // The file is optional: "--batch" alone reads standard input.
    app.add_option_function<std::string>(
           "--batch", [this](const std::string& file) { options.batch = file.empty() ? "-" : file; },
           "the keywords, one a line, from FILE (default, or -: standard\n"
           "input), each answered in turn with the same options: its result\n"
           "lines, separator and count, or with --json its objects, each with\n"
           "a \"query\" field, then {\"query\": ..., \"count\": N}; an empty line or\n"
           "one that is no keyword is answered with no record. The dictionary\n"
           "and its index are loaded once.")
        ->type_name("[FILE]")
        ->expected(0, 1);
    // The TEXT of --kanji and --read is not a value of the option: it arrives as the positional
    // KEYWORD, and the keyword checks apply to it.
    app.add_flag("--kanji", options.kanji,
        "each kanji of TEXT as KANJIDIC gives it: readings, meanings, strokes,\n"
        "grade, JLPT level, frequency and radical (KANJIDIC: --dict, or kanjidic\n"
        "beside this program, then in the user's data folder, then the kanjidic\n"
        "package's)");
    app.add_option("--radicals", options.radicals,
           "the kanji that hold every one of PARTS, radicals or other parts as\n"
           "RADKFILE lists them (犭艹田: 猫), one kanji a line by stroke count;\n"
           "with --strokes or --skip, those that answer all")
        ->type_name("PARTS");
    app.add_option_function<std::string>(
           "--strokes", [this](const std::string& text) { options.strokes = ParseStrokes(text); },
           "the kanji of N strokes, the most frequent first")
        ->type_name("N");
    // The code is parsed here just to refuse a bad one as a usage error; the text is what is kept,
    // and RunKanjiFinder parses it again.
    app.add_option_function<std::string>(
           "--skip",
           [this](const std::string& text) {
               if (!ParseSkipCode(text)) throw UsageError("--skip takes a SKIP code such as 1-4-8, not \"" + text + "\"");
               options.skip = text;
           },
           "the kanji of the SKIP code CODE (1-4-8; 1-4 for any last part)")
        ->type_name("CODE");
    app.add_option("--draw", options.draw,
           "recognise the kanji drawn in FILE (- for standard input): JSON, a\n"
           "list of strokes in the order drawn, each a list of [x, y] points at\n"
           "any scale; the likeliest first (with --json each with its score)")
        ->type_name("FILE");
    app.add_flag("--read", options.read,
        "read TEXT word by word as the morphological analyser cuts it, a line a\n"
        "word: surface, dictionary form, reading, pitch accent (the mora after\n"
        "which the pitch falls / morae) and best entry, tab-separated; with\n"
        "--json an object a word; with --batch, each line a text (needs\n"
        "open-jtalk-mecab-naist-jdic, or mecab-ipadic-utf8 without accents)");
    app.add_flag("--words", options.words, "the word list the window keeps (words.tsv), a line a word");
    // A plain string, so an empty name counts as no export at all.
    app.add_option("--export", options.exportFile,
        "with --words: write the list to FILE as flashcards, as its name ends:\n"
        ".apkg an Anki deck, .txt Anki's text import, .tsv plain tab-separated");
    app.add_flag("--where", options.where,
        "print the dictionary file it would read (with --kanji, KANJIDIC; with\n"
        "--words, the word list), and nothing else");
    app.add_flag("-h,--help", options.help, "this text");

    // A list, though one keyword is the most allowed: the surplus ones then reach the checks in
    // ParseLookupOptions, which can say what is wrong. Having no dashes, it is left out of the
    // help and of the option names.
    app.add_option("KEYWORD", keywords);
}

// "-h, --help", "--dict FILE": how the help and the errors name an option.
std::string Spellings(const CLI::Option& option)
{
    std::string label;
    // CLI11 keeps the names without their dashes, so these are put back, short names first.
    for (const std::string& name : option.get_snames()) label += (label.empty() ? "-" : ", -") + name;
    for (const std::string& name : option.get_lnames()) label += (label.empty() ? "--" : ", --") + name;
    return label;
}

// The description starts at HelpColumn, or two spaces after a label too long for that.
std::string HelpEntry(const std::string& label, const std::string& description)
{
    std::string entry = "  " + label;
    // "  --limit N" has 11 characters and gets 5 spaces, to reach 16; "  --radicals PARTS" has 18
    // and gets 2, to reach 20. The maximum is at least two more than the size, so the subtraction
    // cannot wrap.
    entry.append(std::max<std::size_t>(HelpColumn, entry.size() + 2) - entry.size(), ' ');
    for (const char c : description) entry += c == '\n' ? "\n" + std::string(HelpColumn, ' ') : std::string(1, c);
    return entry + "\n";
}

} // namespace

// The checks run from the parser's own errors through stray options to combinations, and the first
// that fails is the one reported. Asking for help waives the need for a keyword but not the other
// checks.
LookupOptions ParseLookupOptions(int argc, const char* const* argv)
{
    CommandLine line;
    try {
        // Runs the callbacks as well, so a UsageError from a bad value can come out of this call.
        line.app.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 names the option before a colon: "--dict: 1 required FILE missing".
        const std::string what = e.what();
        // For "--dict: 1 required FILE missing" the text before the colon is "--dict", which gives
        // "--dict needs a value". This handler must come before the next, as ArgumentMismatch is
        // itself a ParseError.
        throw UsageError(what.substr(0, what.find(':')) + " needs a value");
    } catch (const CLI::ParseError& e) {
        throw UsageError(e.what());
    }
    // The "--" mark can turn up among the arguments left over, and is not an unknown option.
    for (const std::string& extra : line.app.remaining())
        if (extra != OptionsEnd) throw UsageError("unknown option " + extra);
    // Before "--", every argument that begins with "-" is an option, also where CLI11
    // would take it for a keyword because it looks like a negative number.
    const auto* const end = argv + argc;
    // The search skips the program's name, and std::min keeps the start within the array when argc
    // is 0. The string_view makes the comparison one of characters, not of pointers.
    const auto* const mark
        = std::find_if(argv + std::min(argc, 1), end, [](const char* arg) { return arg == std::string_view(OptionsEnd); });
    // Counts the arguments behind the mark. For "--case -- -x" that is 1, so the one keyword, -x,
    // is not tested below; without the mark the count is 0 and every keyword is tested.
    const std::size_t markedKeywords = mark == end ? 0 : static_cast<std::size_t>(end - mark - 1);
    // The marked keywords are the last in the list. The count is added on the left because
    // subtracting it from the size could wrap below zero. A lone "-" is let through as a keyword.
    for (std::size_t i = 0; i + markedKeywords < line.keywords.size(); ++i)
        if (line.keywords[i].size() > 1 && line.keywords[i][0] == '-') throw UsageError("unknown option " + line.keywords[i]);

    LookupOptions& options = line.options;
    // The finder has rules of its own and returns from this block, so the checks further down need
    // not consider it.
    if (options.FindsKanji()) {
        if (!line.keywords.empty()) throw UsageError("the kanji finder takes no keyword");
        // A drawing is a question by itself, while the other three may be combined.
        if (options.draw && (!options.radicals.empty() || options.strokes || options.skip))
            throw UsageError("--draw takes no --radicals, --strokes or --skip");
        if (options.kanji || options.read || options.words || options.batch || options.where || options.smart || options.mode
            || options.split || options.raw || !options.moreDictionaries.empty())
            throw UsageError("the kanji finder takes no other option than --json, --limit and one --dict");
        return options;
    }
    // From here on there is at most one keyword.
    if (line.keywords.size() > 1) throw UsageError("only one keyword, please");
    if (options.words && !line.keywords.empty()) throw UsageError("--words lists the whole word list; give no keyword");
    if (options.batch && !line.keywords.empty()) throw UsageError("--batch reads the keywords from a file; give no KEYWORD");
    // --kanji and --read are missing from this list because they need their text, unless --batch
    // supplies it.
    if (line.keywords.empty() && !options.help && !options.where && !options.words && !options.batch)
        throw UsageError("no keyword given");
    if (!line.keywords.empty()) options.keyword = line.keywords.front();
    if (options.kanji && options.words) throw UsageError("give --kanji or --words");
    // --read with --batch is allowed, each line then being a text, so the batch check further down
    // does not name it.
    if (options.read && (options.kanji || options.words)) throw UsageError("--read reads a text; give no --kanji or --words");
    if (options.read && (options.smart || options.mode || options.split || options.raw))
        throw UsageError("--read takes no --smart, --mode, --split or --raw");
    if (!options.exportFile.empty() && !options.words) throw UsageError("--export writes the word list; give --words");
    if (!options.exportFile.empty() && options.json) throw UsageError("--export writes a file; give no --json");
    // Checked before any work is done, as the format follows from the name's ending alone.
    if (!options.exportFile.empty() && !ExportFormatOf(options.exportFile))
        throw UsageError("--export " + options.exportFile + ": name a file ending in .apkg, .txt or .tsv");
    if (options.batch && (options.kanji || options.words))
        throw UsageError("--batch answers keywords; give no --kanji or --words");
    // Standard input can be read through just once, so its uses are counted: --dict - --dict edict
    // --dict - makes 2 and is refused below.
    const std::size_t fromInput = (options.dictionary == "-" ? 1 : 0)
        + static_cast<std::size_t>(std::count(options.moreDictionaries.begin(), options.moreDictionaries.end(), "-"));
    // A batch given without a file was stored as "-" and is caught here too; when there is no
    // batch the comparison is false.
    if (options.batch == "-" && fromInput > 0) throw UsageError("--batch and --dict cannot both read standard input");
    if (fromInput > 1) throw UsageError("only one --dict can read standard input");
    // --read is not held to one file, since its words are looked up in the dictionary.
    if ((options.kanji || options.words) && !options.moreDictionaries.empty())
        throw UsageError(std::string(options.kanji ? "--kanji" : "--words") + " reads one file; give --dict once");
    if ((options.kanji || options.words) && (options.smart || options.mode || options.split || options.raw))
        throw UsageError(std::string(options.kanji ? "--kanji" : "--words") + " takes no --smart, --mode, --split or --raw");
    return options;
}

std::string LookupHelp()
{
    // Building the parser is enough; nothing is parsed, and the options carry their names and
    // descriptions from the constructor.
    const CommandLine line;
    std::string help = std::string(LookupUsage) + "\n\n" + Description + "\n";
    for (const CLI::Option* option : line.app.get_options()) {
        // Passes over KEYWORD, which the usage lines already show.
        if (!option->nonpositional()) continue;
        std::string label = Spellings(*option);
        // Adds the value's name, so that --limit becomes "--limit N".
        if (!option->get_type_name().empty()) label += " " + option->get_type_name();
        help += HelpEntry(label, option->get_description());
    }
    help += HelpEntry(OptionsEnd, OptionsEndHelp);
    return help + "\n" + ExitStatus;
}

// Lists the spellings in the order the options are defined, the short ones of an option before its
// long ones.
std::vector<std::string> LookupOptionNames()
{
    const CommandLine line;
    std::vector<std::string> names;
    // KEYWORD needs no test here: it has neither short nor long names, so it adds nothing. The
    // "--" mark is not an option of the parser and is not listed.
    for (const CLI::Option* option : line.app.get_options()) {
        for (const std::string& name : option->get_snames()) names.push_back("-" + name);
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    }
    return names;
}
