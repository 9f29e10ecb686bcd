// One keyword searched, or a batch of them.
#include "tools/quillmere-lookup/search_command.h"

#include "core/encoding/euc_codec.h"
#include "core/encoding/jeuc.h"
#include "core/search/run_search.h"
#include "tools/quillmere-lookup/keyword_lines.h"
#include "tools/quillmere-lookup/ordered_answers.h"
#include "tools/quillmere-lookup/output.h"
#include "tools/quillmere-lookup/printer_choice.h"
#include "tools/quillmere-lookup/program_analyser.h"
#include "tools/quillmere-lookup/searched_files.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace {

PrintForm FormOf(const LookupOptions& options) { return {options.json, options.raw, options.json ? ProgramAnalyser() : nullptr}; }

// The line as the JSON's "query" shows it: UTF-8 as it is, or Shift_JIS made UTF-8.
std::string QueryText(const LookupOptions& options, const std::string& line)
{
    return options.raw ? EucToUtf8(SjisToEuc(line)) : line;
}

} // namespace

int RunSearchCommand(const LookupOptions& options)
{
    const SearchedFiles files = OpenDictionaries(options);
    const SearchRequest request = RequestOf(options, EncodedKeyword(options, options.keyword));
    const std::unique_ptr<HitSink> printer = HitPrinter(FormOf(options), request.keyword.value_or(std::string()));
    const SearchOutcome outcome = RunSearch(request, files.searched, *printer);
    if (outcome.cutByLongestMatch) SayCutByLongestMatch();
    // The lines go out before a save of the index, which ends with the dictionaries, is waited for.
    FinishOutput();
    return files.leftOut ? 2 : outcome.listed > 0 ? 0 : 1;
}

int RunBatchCommand(const LookupOptions& options)
{
    KeywordLines lines(*options.batch);
    const std::size_t workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    const SearchedFiles files = OpenDictionaries(options);
    PrepareBatch(RequestOf(options, std::string("-")), files.searched, workers);
    OrderedAnswers answers(workers, [&](std::size_t worker, const std::string& line) {
        LineAnswer answer;
        std::optional<std::string> keyword;
        try {
            keyword = EncodedKeyword(options, line);
        } catch (const std::runtime_error& e) {
            answer.failure = e.what();
        }
        const SearchRequest request = RequestOf(options, keyword);
        const std::unique_ptr<HitSink> printer = HitPrinter(
            FormOf(options), request.keyword.value_or(std::string()), BatchQuery{QueryText(options, line), answer.failure});
        // Every line is answered, an empty one too; a line that cannot be searched has
        // no keyword, which the search answers with no record.
        if (request.keyword && request.keyword->empty()) {
            printer->End(0);
        } else {
            const SearchOutcome outcome = RunSearch(request, files.searched, *printer, worker);
            answer.listed = outcome.listed > 0;
            if (outcome.cutByLongestMatch) SayCutByLongestMatch();
        }
        return answer;
    });
    while (std::optional<std::string> line = lines.Next()) answers.Add(std::move(*line));
    answers.Finish();
    return answers.Failed() || files.leftOut ? 2 : answers.Listed() ? 0 : 1;
}
