// A text read word by word, or a batch of texts.
#include "tools/quillmere-lookup/read_command.h"

#include "core/encoding/ansi_codepage.h"
#include "tools/quillmere-lookup/keyword_lines.h"
#include "tools/quillmere-lookup/output.h"
#include "tools/quillmere-lookup/program_analyser.h"
#include "tools/quillmere-lookup/read_printer.h"
#include "tools/quillmere-lookup/searched_files.h"

#include <stdexcept>

namespace {

// Hands the printer each word in the order of the entries, then calls End even when there were
// none, so that a batch reader sees where every answer stops. The count returned tells the caller
// whether anything was read.
std::int32_t ReadOne(const JapaneseAnalyser& analyser, const std::string& text, const SearchedFiles& files, ReadPrinter& printer)
{
    const std::vector<ReadEntry> entries = ReadWithEntries(analyser, text, files.searched);
    for (const ReadEntry& entry : entries) printer.Take(entry);
    printer.End(static_cast<std::int32_t>(entries.size()));
    return static_cast<std::int32_t>(entries.size());
}

} // namespace

int RunReadCommand(const LookupOptions& options)
{
    // Asked for before the dictionaries are opened, so that a missing analyser ends the command
    // before a "-" dictionary reads standard input.
    const JapaneseAnalyser* const analyser = ProgramAnalyser();
    if (!analyser)
        throw std::runtime_error("--read needs a dictionary of the MeCab analyser: install open-jtalk-mecab-naist-jdic "
                                 "(with pitch accents) or mecab-ipadic-utf8");
    const SearchedFiles files = OpenDictionaries(options);
    bool read = false;
    if (!options.batch) {
        if (!IsValidUtf8(options.keyword)) throw std::runtime_error("the text is not valid UTF-8");
        read = ReadOne(*analyser, options.keyword, files, *MakeReadPrinter(options.json)) > 0;
    } else {
        KeywordLines lines(*options.batch);
        while (std::optional<std::string> line = lines.Next()) {
            const std::unique_ptr<ReadPrinter> printer = MakeReadPrinter(options.json, *line);
            // A line that is not UTF-8 is read as an empty text, so answers stay in step with the
            // input lines. ReadOne stands left of the ||: the other way round, every line after
            // the first one with words would be skipped.
            read = ReadOne(*analyser, IsValidUtf8(*line) ? *line : std::string(), files, *printer) > 0 || read;
        }
    }
    FinishOutput();
    // A dictionary left out outweighs the words found: the status is 2 even when read is true.
    return files.leftOut ? 2 : read ? 0 : 1;
}
