// quillmere-lookup: the dictionary search from a terminal.
//
//   quillmere-lookup [--dict FILE]... [--limit N] [--case] [--raw]
//                    [--smart] [--mode MODE] [--split] [--json] [--] KEYWORD
//   quillmere-lookup [options] --batch [FILE]
//   quillmere-lookup --kanji [--json] TEXT
//   quillmere-lookup --read [--json] TEXT | --read --batch [FILE]
//   quillmere-lookup [--radicals PARTS] [--strokes N] [--skip CODE] | --draw FILE
//   quillmere-lookup --words [--json]
//   quillmere-lookup --where
//
// Searches the dictionary (by default "edict" beside this program, in the user's data
// folder, or the Debian package's) as the window does, and prints the result lines;
// --dict given again searches each file too, as one list, each line labelled;
// --smart ranks them, --mode filters them (with --smart, keeps what it allows of the
// ranked ones), --split lists the words of a sentence, --json prints them as JSON;
// --batch answers a keyword a line. --kanji looks the kanji of a text up in KANJIDIC2
// or KANJIDIC, found the same way; --radicals, --strokes, --skip and --draw find a
// kanji by its parts or its drawing; --read reads a text word by word; --words prints the word list that the window beside this
// program keeps. Exit status: 0 when something was listed, 1 when nothing was, 2 on an error.

#include "core/app/file_home.h"
#include "core/app/kanji_files.h"
#include "tools/quillmere-lookup/kanji_command.h"
#include "tools/quillmere-lookup/kanji_finder_command.h"
#include "tools/quillmere-lookup/lookup_options.h"
#include "tools/quillmere-lookup/output.h"
#include "tools/quillmere-lookup/program_files.h"
#include "tools/quillmere-lookup/read_command.h"
#include "tools/quillmere-lookup/search_command.h"
#include "tools/quillmere-lookup/searched_files.h"
#include "tools/quillmere-lookup/words_command.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Where the kanji data is looked for before the packages' folders.
std::vector<std::string> KanjiDataFolders() { return {ProgramFolder(), DataFolder()}; }

LookupOptions ParseOptions(int argc, char** argv)
{
    LookupOptions options = ParseLookupOptions(argc, argv);
    if (options.words)
        options.dictionary = WindowWordList();
    else if (options.kanji && options.dictionary.empty())
        options.dictionary = FindKanjiData(KanjiData::Dictionary, KanjiDataFolders());
    else if (options.dictionary.empty() && !options.FindsKanji())
        options.dictionary = DefaultFile("edict");
    return options;
}

int Run(int argc, char** argv)
{
    LookupOptions options = ParseOptions(argc, argv);
    if (options.help) {
        std::fputs(LookupHelp().c_str(), stdout);
        FinishOutput();
        return 0;
    }
    if (options.where) {
        for (const std::string& file : DictionaryFiles(options)) std::printf("%s\n", file.c_str());
        FinishOutput();
        return 0;
    }
    if (options.FindsKanji()) {
        const int status = RunKanjiFinder(options, KanjiDataFolders());
        FinishOutput();
        return status;
    }
    if (options.kanji || options.words) {
        const std::int32_t listed = options.kanji ? RunKanjiCommand(options) : RunWordsCommand(options);
        FinishOutput();
        return listed > 0 ? 0 : 1;
    }
    if (options.read) return RunReadCommand(options);
    return options.batch ? RunBatchCommand(options) : RunSearchCommand(options);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quillmere-lookup: %s\n%s\n", e.what(), LookupUsage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillmere-lookup: %s\n", e.what());
    }
    return 2;
}
