// The --dict files made dictionaries for the search call.
#include "tools/quillmere-lookup/searched_files.h"

#include "core/app/extra_dictionaries.h"
#include "core/encoding/ansi_codepage.h"
#include "core/encoding/euc_codec.h"
#include "core/encoding/jeuc.h"
#include "tools/quillmere-lookup/program_analyser.h"
#include "tools/quillmere-lookup/program_files.h"
#include "tools/quillmere-lookup/standard_input.h"
#include "tools/quillmere-lookup/terminal_progress.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>

// Turns the command line's options into what the search call takes: the list of files, the
// dictionaries opened from it, the encoded keyword and the request. The dictionaries are opened
// once and serve every keyword, while a batch encodes a keyword and makes a request for each line.
// EncodedKeyword comes before RequestOf, which expects EUC-JP.
std::vector<std::string> DictionaryFiles(const LookupOptions& options)
{
    std::vector<std::string> files{options.dictionary};
    files.insert(files.end(), options.moreDictionaries.begin(), options.moreDictionaries.end());
    return files;
}

namespace {

// Whether a --dict after the first is searched: not when it cannot be (said on
// standard error), nor when it is a file before it.
bool Searchable(const std::string& file, const std::vector<std::string>& before, bool& leftOut)
{
    // Standard input is not a path, so neither check below applies to it.
    if (file == "-") return true;
    if (const std::optional<std::string> reason = UnsearchableReason(file)) {
        std::fprintf(stderr, "quillmere-lookup: cannot read %s (%s); searching without it\n", file.c_str(), reason->c_str());
        // Callers turn this flag into exit status 2; a repeated file, dropped below, leaves it
        // alone.
        leftOut = true;
        return false;
    }
    for (const std::string& earlier : before)
        if (IsSameFile(earlier, file)) return false;
    return true;
}

} // namespace

SearchedFiles OpenDictionaries(const LookupOptions& options)
{
    SearchedFiles files;
    std::vector<std::string> opened;
    for (const std::string& file : DictionaryFiles(options)) {
        // The first file is never checked here, since opened is still empty: trouble with the main
        // dictionary is not reduced to a warning.
        if (!opened.empty() && !Searchable(file, opened, files.leftOut)) continue;
        // Kept as given on the command line, not as ReadableFile renames it, for comparison with
        // the files that follow.
        opened.push_back(file);
        const bool input = file == "-";
        // A path such as "/data/edict" is named "edict". Standard input stays "-" and gets an
        // empty function in place of the index folder, as its content has no lasting file.
        DictionarySource source{input ? file : std::filesystem::path(file).filename().string(), ReadableFile(file),
            input ? std::function<std::string()>() : IndexFolder, true};
        files.dictionaries.push_back(std::make_unique<SearchedDictionary>(std::move(source), LoadWithProgressBar));
        // The plain pointer stays good when the vector grows or files is moved, because only the
        // unique_ptr moves and not the dictionary. It must not outlive files.dictionaries.
        files.searched.push_back(files.dictionaries.back().get());
    }
    return files;
}

std::optional<std::string> EncodedKeyword(const LookupOptions& options, std::string_view keyword)
{
    // Shift_JIS bytes would mostly fail the UTF-8 check, so they are converted before it.
    if (options.raw) return SjisToEuc(keyword);
    if (!IsValidUtf8(keyword)) throw std::runtime_error("the keyword is not valid UTF-8 (--raw takes Shift_JIS bytes)");
    // The ranked search and the split pass over what EUC-JP cannot hold (an emoji).
    SearchRequest searched;
    // These two must match what RequestOf sets for the same options, or the keyword would be
    // prepared for another kind of search.
    searched.ranked = options.smart;
    searched.split = options.split;
    return RequestKeyword(keyword, searched);
}

SearchRequest RequestOf(const LookupOptions& options, const std::optional<std::string>& keyword)
{
    SearchRequest request;
    request.keyword = RequestKeyword(keyword);
    request.ignoreCase = !options.exactCase;
    request.limit = options.limit;
    request.ranked = options.smart;
    request.mode = options.mode.value_or(SearchMode::Anywhere);
    request.split = options.split;
    // Passes the holder without calling Get(), so making a request does not open the analyser. The
    // holder is static and outlives every request.
    request.analyser = &ProgramAnalysers();
    return request;
}
