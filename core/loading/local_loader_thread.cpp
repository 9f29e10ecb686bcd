// Reading the dictionary file into the record store on a worker thread.
#include "core/loading/local_loader_thread.h"

#include "core/os/system_calls.h"
#include "core/os/text_file_reader.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// The size the file's directory entry gives, as the signed 32-bit total the events
// carry. A file of 2 GiB or more cannot be reported and fails at once rather than
// wrap; a missing entry gives 0, and the open that follows reports why.
std::int32_t FileTotal(const std::string& fileName)
{
    struct stat entry {};
    if (SystemCalls.stat(fileName.c_str(), &entry) != 0) return 0;
    if (entry.st_size > std::numeric_limits<std::int32_t>::max())
        throw std::range_error("Range check error: \"" + fileName + "\" is 2 GiB or larger");
    return static_cast<std::int32_t>(entry.st_size);
}

} // namespace

TLocalLoaderThread::TLocalLoaderThread(std::string FileName, RecordStore& List, SyncHandOff& handOff)
    : TLoaderThread(handOff), FFileName(std::move(FileName)), FList(List)
{}

TLocalLoaderThread::~TLocalLoaderThread() { TerminateAndWait(); }

void TLocalLoaderThread::Execute()
{
    FFinished = false;
    FSucceeded = false;
    std::int32_t lineCounter = 0;
    FList.Clear();
    try {
        const std::int32_t Total = FileTotal(FFileName);
        // Every line counts two bytes for its line end, as if all ended in CR LF: an LF
        // file, or one whose last line has no line end, can report more than its size.
        std::uint64_t byteCount = 0;
        DoProgress(Total, 0);
        TextFileReader file(FFileName);
        FList.Reserve(static_cast<std::size_t>(Total));
        while (!file.Eof() && !Terminated()) {
            const std::string_view line = file.ReadLine();
            FList.Add(line);
            // The count grows by two or more a line, so it runs out before the line
            // counter can.
            const std::int32_t position = CheckedInt32(byteCount += line.size() + 2);
            if (lineCounter % 200 == 0) DoProgress(Total, position);
            ++lineCounter;
        }
        DoProgress(Total, CheckedInt32(byteCount));
        FSucceeded = file.Eof();
    } catch (...) {
        ReportFailure(std::current_exception());
    }
    FFinished = true;
    DoFinish();
}
