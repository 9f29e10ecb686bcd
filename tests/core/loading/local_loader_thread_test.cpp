// The local loader: how a file is cut into records, which progress reports come when,
// stopping, failures, and events with and without handlers.
#include "core/loading/local_loader_thread.h"

#include "core/loading/load_dictionary.h"

#include "core/os/hand_off_queue.h"
#include "tests/support/failing_device.h"
#include "tests/support/slow_reads.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Loads small and very large files from a temporary directory through TLocalLoaderThread and
// checks three things: the records in the store, the list of events and the outcome. Load joins
// the loader, its store and its queue. Run passes the loader to RunLoader, whose callbacks append
// to events, and the tests read that list afterwards. Unpaced runs give event lists that can be
// compared whole, while tests that act in mid-load set paced and a hook before Run. NoMapping,
// SlowReads and FailingDevice take effect through scoped objects, so a test creates them before
// the run starts.
std::vector<std::string> Records(const RecordStore& store)
{
    std::vector<std::string> records;
    for (std::size_t i = 0; i < store.Count(); ++i) records.emplace_back(store[i]);
    return records;
}

// Runs a load to its end on this thread's hand-off queue and writes down every event
// in order, as "progress T P", "message M" or "finish". Unless paced, the wait shows no
// progress of its own, so that progress arrives only before the messages and the finish
// (the start, then the latest report) and the events do not depend on timing.
struct Load final : LoadObserver {
    explicit Load(const std::string& fileName) : LoadObserver(queue), thread(fileName, list, queue) {}

    // The event is written down before the hook runs. A hook can therefore look at events.back()
    // to see the report it was called for, and a hook that throws still leaves that report in the
    // list.
    void Progress(std::int32_t total, std::int32_t position) override
    {
        CheckMainThread();
        events.push_back("progress " + std::to_string(total) + " " + std::to_string(position));
        if (onProgress) onProgress();
    }
    void Message(const std::string& msg) override
    {
        CheckMainThread();
        events.push_back("message " + msg);
        if (onMessage) onMessage();
    }
    // The loader must already count as finished when this callback comes, so a handler may rely on
    // Finished() here.
    void Finished() override
    {
        CheckMainThread();
        EXPECT_TRUE(thread.Finished());
        events.push_back("finish");
    }
    void Wait(TLoaderThread& loader) override
    {
        if (paced)
            LoadObserver::Wait(loader);
        else
            loader.WaitFor();
    }
    void Run() { result = RunLoader(thread, *this); }
    void CheckMainThread() const { EXPECT_EQ(std::this_thread::get_id(), mainThread); }

    // Taken when the Load is built, so a Load has to be built on the same thread that calls Run,
    // or each callback check fails.
    std::thread::id mainThread = std::this_thread::get_id();
    HandOffQueue queue;
    RecordStore list;
    // Declared after queue and list because its constructor takes both. Members are destroyed in
    // reverse order, so the loader also goes first, while the queue and the store still exist.
    TLocalLoaderThread thread;
    LoadResult result;
    std::vector<std::string> events;
    // Optional hooks, called only when set. An exception from one leaves through the callback and
    // into the code that delivers the event, which the last two tests use.
    std::function<void()> onProgress;
    std::function<void()> onMessage;
    bool paced = false;
};

// The numbers make the lines differ in length: "line1\n" is 6 bytes and "line100\n" is 8, so
// Lines(401) is 9 * 6 + 90 * 7 + 302 * 8 = 3100 bytes.
std::string Lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line" + std::to_string(i) + "\n";
    return text;
}

TEST(LocalLoader, TenByteFileReportsAtStartAfterLineOneAndAtTheEnd)
{
    TempDir dir;
    Load load(dir.Write("edict", "a\r\nbb\r\nccc"));
    load.Run();
    EXPECT_EQ(Records(load.list), (std::vector<std::string>{"a", "bb", "ccc"}));
    // Three reports are made but two are shown: without pacing, the one after the piece is
    // replaced by the closing one before anything is delivered.
    EXPECT_EQ(load.thread.ProgressReports(), 3u) << "at the start, after its one piece, at the end";
    // The total is the file size, 3 + 4 + 3 = 10. The position counts each record plus 2, so (1 +
    // 2) + (2 + 2) + (3 + 2) = 12: it can pass the total, as the last line is charged for an end
    // it lacks.
    EXPECT_EQ(load.events, (std::vector<std::string>{"progress 10 0", "progress 10 12", "finish"}));
    EXPECT_TRUE(load.thread.Succeeded());
}

// The name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores. The records are the same whichever way the file is read.
struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> records;
};

class LocalLoaderLines : public ::testing::TestWithParam<LineCase> {};

// Mapped and viewed where it lies, or read piece by piece when it cannot be mapped.
TEST_P(LocalLoaderLines, CutsLinesByTheTextFileRules)
{
    TempDir dir;
    const std::string file = dir.Write("edict", GetParam().bytes);
    for (const bool mapped : {true, false}) {
        // Held in an optional so that it exists in the second pass only. It is declared before
        // load, so it covers the loader's whole life and ends with the pass.
        std::optional<NoMapping> noMapping;
        if (!mapped) noMapping.emplace();
        Load load(file);
        load.Run();
        EXPECT_EQ(Records(load.list), GetParam().records) << "mapped " << mapped;
        EXPECT_TRUE(load.thread.Succeeded());
        EXPECT_EQ(load.events.back(), "finish");
        // Where the records lie in the store's bytes, as the searches of the store find them.
        const RecordStore& store = load.list;
        // The summed sizes of the records before this one, that is, where the record would start
        // if no line ends lay between them. For "a\r\nbb\r\n", kept as the file has it, "bb" lies
        // at offset 3 while its packed offset is 1.
        std::size_t packed = 0;
        for (std::size_t i = 0; i < store.Count(); ++i) {
            EXPECT_EQ(store.Bytes().substr(store.OffsetOf(i), store.EndOf(i) - store.OffsetOf(i)), store[i]) << i;
            EXPECT_EQ(store.PackedOffsetOf(i), packed) << i;
            packed += store[i].size();
        }
        // An empty store has no last record, and Count() - 1 would wrap round to a huge index.
        // Otherwise the last record may end before the bytes do, as a line end can follow it.
        EXPECT_LE(store.Count() == 0 ? 0 : store.EndOf(store.Count() - 1), store.Bytes().size());
    }
}

// A file whose lines all end alike is kept as the file has it, line ends and all, up
// to a Ctrl-Z line; any other has its records packed together.
TEST(LocalLoader, LinesThatEndAlikeStayAsTheFileHasThem)
{
    TempDir dir;
    const struct {
        const char* name;
        std::string text;
        std::string bytes;
    } cases[] = {
        {"LF", "a\nbb\nccc", "a\nbb\nccc"},
        {"CR LF", "a\r\nbb\r\n", "a\r\nbb\r\n"},
        {"up to a Ctrl-Z line", "a\nbb\n\x1A\nc\n", "a\nbb\n"},
        {"LF, then CR LF", "a\nbb\r\nccc\n", "abbccc"},
        {"a stray CR", "a\nb\rb\nccc\n", "abbccc"},
    };
    for (const auto& c : cases) {
        const std::string file = dir.Write("edict", c.text);
        // Indexed by the bool mapped: [0] for the copy that was read, [1] for the mapped file.
        std::size_t memory[2] = {};
        for (const bool mapped : {true, false}) {
            std::optional<NoMapping> noMapping;
            if (!mapped) noMapping.emplace();
            Load load(file);
            load.Run();
            EXPECT_EQ(load.list.Bytes(), c.bytes) << c.name << ", mapped " << mapped;
            memory[mapped] = load.list.MemoryUsed();
        }
        // A view of the mapped file holds none of its bytes; a copy holds them all.
        const bool viewed = c.bytes == c.text.substr(0, c.bytes.size());
        // Comparing the two truths checks both directions: a view must use less memory than a
        // copy, and packed records must not. "abbccc" is no prefix of "a\nbb\r\nccc\n", so there
        // the mapped load may not come out smaller.
        EXPECT_EQ(memory[true] < memory[false], viewed) << c.name << ": " << memory[true] << " and " << memory[false];
    }
}

// The reader takes the file in blocks of 256 KiB.
const std::size_t Block = 256 << 10;

// With Block - 1 = 262143 bytes of x, the CR is the last byte of the first block and what follows
// it opens the second, so the reader has to carry a pending CR across. Strings are split after
// \x1A because a hex escape takes in every hex digit that follows, and the b or c would become
// part of it. The row with a zero byte gives its length, since a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(LocalLoader, LocalLoaderLines,
    ::testing::Values(LineCase{"EmptyFile", "", {}}, LineCase{"LfLineEnds", "a\nbb\n", {"a", "bb"}},
        LineCase{"CrLfLineEndsGiveTheSameRecords", "a\r\nbb\r\n", {"a", "bb"}},
        LineCase{"LastLineWithoutALineEnd", "a\nbb", {"a", "bb"}}, LineCase{"EmptyLineInTheMiddle", "a\n\nb\n", {"a", "", "b"}},
        LineCase{"LoneCrIsDroppedAndTheLineGoesOn", "a\rb\nc\r", {"ab", "c"}}, LineCase{"CrCrLf", "a\r\r\nb", {"a", "b"}},
        LineCase{"CtrlZAtALineStartEndsTheFile", std::string("a\n\x1A") + "b\nc\n", {"a"}},
        LineCase{"CtrlZInsideALineIsAByte", std::string("a\x1A") + "b\n", {std::string("a\x1A") + "b"}},
        LineCase{"BytesAreKeptAsTheyAre", std::string("\xA4\xCD\x00\xFF\n", 5), {std::string("\xA4\xCD\x00\xFF", 4)}},
        LineCase{"LineLongerThanAnyBuffer", std::string(3 << 20, 'x') + "\r\nend", {std::string(3 << 20, 'x'), "end"}},
        LineCase{
            "CrEndsOneBlockAndItsLfStartsTheNext", std::string(Block - 1, 'x') + "\r\ny\n", {std::string(Block - 1, 'x'), "y"}},
        LineCase{"CrEndsOneBlockAndTheNextGoesOn", std::string(Block - 1, 'x') + "\ry\n", {std::string(Block - 1, 'x') + "y"}},
        LineCase{"LfThenCrLfLines", "a\nbb\r\nc\n", {"a", "bb", "c"}},
        LineCase{"CrLfThenLfLines", "a\r\nbb\nc\r\n", {"a", "bb", "c"}},
        LineCase{"StrayCrAfterLinesThatEndAlike", "a\nb\nc\rd\ne\n", {"a", "b", "cd", "e"}},
        LineCase{"LastLineWithoutALineEndLosesItsCr", "a\nb\rc", {"a", "bc"}},
        LineCase{"OneLineWithoutALineEnd", "a\rbc", {"abc"}},
        LineCase{"CtrlZAfterCrLfLines", std::string("a\r\nb\r\n\x1A") + "c\r\n", {"a", "b"}},
        LineCase{"StrayCrInTheSecondPiece", std::string(Block - 1, 'x') + "\ny\rz\n", {std::string(Block - 1, 'x'), "yz"}}),
    [](const ::testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

TEST(LocalLoader, EmptyFileReportsZeroTwice)
{
    TempDir dir;
    Load load(dir.Write("edict", ""));
    load.Run();
    // With no bytes there is no piece and so no report between. The closing report is still
    // delivered although it equals the first.
    EXPECT_EQ(load.events, (std::vector<std::string>{"progress 0 0", "progress 0 0", "finish"}));
}

TEST(LocalLoader, ReportsAtTheStartAfterEachPieceAndAtTheEnd)
{
    // The file is read in pieces of 256 KiB; a line counts its bytes and 2 for its end.
    TempDir dir;
    const struct {
        const char* name;
        std::string text;
        std::size_t lines;
        // One report at the start, one for each piece and one at the end. The long line is 524298
        // bytes, cut into 262144 + 262144 + 10, which makes 1 + 3 + 1 = 5.
        std::uint32_t reports;
    } cases[] = {
        {"401 lines in one piece", Lines(401), 401, 3},
        {"one line in three pieces", std::string(2 * Block + 9, 'x') + "\n", 1, 5},
    };
    for (const auto& c : cases) {
        Load load(dir.Write("edict", c.text));
        load.Run();
        const std::string total = std::to_string(c.text.size());
        EXPECT_EQ(load.thread.ProgressReports(), c.reports) << c.name;
        // Each LF is already in the text's size, but a line end counts 2, so the final position is
        // one higher per line: 3100 + 401 = 3501 for the first case.
        EXPECT_EQ(load.events,
            (std::vector<std::string>{
                "progress " + total + " 0", "progress " + total + " " + std::to_string(c.text.size() + c.lines), "finish"}))
            << c.name;
    }
}

TEST(LocalLoader, StopRequestIsSeenBeforeTheNextLine)
{
    TempDir dir;
    const struct {
        const char* name;
        std::string text;
        bool succeeded;
    } cases[] = {
        {"lines left: nothing is read and the run fails", Lines(3), false},
        {"nothing left to read: the run succeeds", "", true},
    };
    for (const auto& c : cases) {
        Load load(dir.Write("edict", c.text));
        // Asked for before the loader is started, so the result does not depend on timing. The
        // request has to outlast the start of the run.
        load.thread.Terminate();
        load.Run();
        EXPECT_EQ(load.list.Count(), 0u) << c.name;
        EXPECT_EQ(load.thread.Succeeded(), c.succeeded) << c.name;
        // RunLoader's outcome and the loader's own flag have to agree.
        EXPECT_EQ(load.result.succeeded, c.succeeded) << c.name;
        const std::string total = std::to_string(c.text.size());
        EXPECT_EQ(load.events, (std::vector<std::string>{"progress " + total + " 0", "progress " + total + " 0", "finish"}))
            << c.name << ": a closing report";
    }
}

// A file that takes the loader many frames to read.
std::string LargeFile(const TempDir& dir)
{
    std::string text;
    for (int i = 0; i < 3000000; ++i) text += "record\n";
    return dir.Write("large", text);
}

TEST(LocalLoader, StopInTheMiddleKeepsWhatWasReadAndReportsItLast)
{
    TempDir dir;
    const SlowReads slowReads; // many frames before the end
    Load load(LargeFile(dir));
    load.paced = true;
    load.onProgress = [&] {
        // The space matters: it matches a position of exactly 0, where a bare "0" would also match
        // 24000000.
        if (!load.events.back().ends_with(" 0")) load.thread.Terminate(); // once lines have been read
    };
    load.Run();
    EXPECT_FALSE(load.thread.Succeeded());
    EXPECT_GT(load.list.Count(), 0u);
    EXPECT_LT(load.list.Count(), 3000000u);
    ASSERT_GE(load.events.size(), 2u);
    EXPECT_EQ(load.events.back(), "finish");
    // Each line is 7 bytes in the file, so the total is 21000000, but counts 6 + 2 = 8 in the
    // position. Count() * 8 therefore ties the last report to the records really stored.
    EXPECT_EQ(load.events[load.events.size() - 2], "progress 21000000 " + std::to_string(load.list.Count() * 8))
        << "the closing report: every line read, and no more";
}

TEST(LocalLoader, PacedWaitShowsTheProgressForwardOnly)
{
    TempDir dir;
    Load load(LargeFile(dir));
    load.paced = true;
    load.Run();
    EXPECT_TRUE(load.thread.Succeeded());
    // Start, last report and finish are the least a run can show; the assertion also guards the
    // index counted from the end below.
    ASSERT_GE(load.events.size(), 3u);
    EXPECT_EQ(load.events.front(), "progress 21000000 0");
    EXPECT_EQ(load.events[load.events.size() - 2], "progress 21000000 24000000") << "the last report, before the finish";
    // The finish is not a report, hence the minus 1. Fewer may be shown than were made, because a
    // newer report replaces one not yet delivered.
    EXPECT_LE(load.events.size() - 1, load.thread.ProgressReports()) << "never more than the worker made";
    // Below zero, so that the first report, at position 0, passes the strict comparison.
    long previous = -1;
    // Stops one short of the end, since "finish" holds no number to parse.
    for (std::size_t i = 0; i + 1 < load.events.size(); ++i) {
        const long position = std::stol(load.events[i].substr(load.events[i].rfind(' ') + 1));
        EXPECT_GT(position, previous) << "each report shown once, moving forward";
        previous = position;
    }
}

TEST(LocalLoader, WithoutHandlersReadsAllAndStoresNoEventData)
{
    TempDir dir;
    HandOffQueue queue;
    RecordStore list;
    TLocalLoaderThread thread(dir.Write("edict", "a\nbb\n"), list, queue);
    // Started by hand instead of through RunLoader, which would attach an observer. The total and
    // position stay 0 below although 5 bytes are read.
    thread.Resume();
    thread.WaitFor();
    EXPECT_EQ(Records(list), (std::vector<std::string>{"a", "bb"}));
    EXPECT_TRUE(thread.Succeeded());
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(thread.Message(), "");
    EXPECT_EQ(thread.Total(), 0);
    EXPECT_EQ(thread.Position(), 0u);
}

TEST(LocalLoader, FilesThatCannotBeReadFailWithTheirReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "folder");
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing file", (dir.Path() / "missing").string(), "No such file or directory"},
        {"a folder is refused", (dir.Path() / "folder").string(), "is not a regular file"},
        {"a FIFO is refused without waiting for a writer", fifo, "is not a regular file"},
        {"a device that never ends is refused", "/dev/zero", "is not a regular file"},
    };
    for (const auto& c : cases) {
        Load load(c.path);
        // Must be gone afterwards: a load empties the store even when its file cannot be opened.
        load.list.Add("an earlier record");
        load.Run();
        EXPECT_EQ(load.list.Count(), 0u) << c.name;
        EXPECT_FALSE(load.thread.Succeeded()) << c.name;
        EXPECT_EQ(load.events.size(), 3u) << c.name;
        // Skips to the next case instead of ending the test, and keeps the indexes below in range.
        if (load.events.size() != 3) continue;
        EXPECT_EQ(load.events[0].rfind("progress ", 0), 0u) << c.name;
        EXPECT_NE(load.events[1].find(c.path), std::string::npos) << load.events[1];
        EXPECT_NE(load.events[1].find(c.reason), std::string::npos) << load.events[1];
        // Drops the 8 characters of "message " that the observer put in front.
        EXPECT_EQ(load.result.messages, std::vector<std::string>{load.events[1].substr(8)}) << "the outcome carries the failure";
        EXPECT_EQ(load.events[2], "finish");
    }
}

TEST(LocalLoader, AReadThatFailsHalfWaySaysWhyAndKeepsTheLinesBefore)
{
    TempDir dir;
    const std::string path = dir.Write("edict", Lines(100000)); // line1 ... line100000
    std::size_t before = 0, bytes = 0;
    while (bytes + 4 + std::to_string(before + 1).size() + 1 <= 300000) bytes += 4 + std::to_string(++before).size() + 1;
    const NoMapping noMapping; // read, not mapped
    // The budget applies to reads, which is why mapping is switched off first. EIO is the system
    // error whose text is "Input/output error".
    const FailingDevice device({.readBudget = 300000, .readError = EIO});
    Load load(path);
    load.Run();
    EXPECT_FALSE(load.thread.Succeeded());
    EXPECT_EQ(load.result.messages, std::vector<std::string>{"Cannot read \"" + path + "\": Input/output error"});
    EXPECT_EQ(load.list.Count(), before) << "the lines before the failure came through";
}

TEST(LocalLoader, FileOf2GiBFailsWithARangeErrorBeforeReading)
{
    TempDir dir;
    const std::string path = dir.Write("huge", "");
    ASSERT_EQ(::truncate(path.c_str(), 2147483648LL), 0); // sparse: costs no disk
    Load load(path);
    load.Run();
    EXPECT_EQ(load.list.Count(), 0u);
    EXPECT_FALSE(load.thread.Succeeded());
    // The size is one more than the largest std::int32_t, 2147483647, the type in which progress
    // is reported. The run fails before its first report, so only the message and the finish come.
    ASSERT_EQ(load.events.size(), 2u);
    EXPECT_EQ(load.events[0].rfind("message Range check error", 0), 0u) << load.events[0];
    EXPECT_EQ(load.events[1], "finish");
}

TEST(LocalLoader, ProgressHandlerExceptionComesBackToTheWorker)
{
    TempDir dir;
    const struct {
        const char* name;
        std::string file;
        bool paced;
        std::size_t records; // all of them, or at most this many
    } cases[] = {
        {"at the last report", dir.Write("small", Lines(1000)), false, 1000},
        {"in the middle: the worker stops", LargeFile(dir), true, 3000000},
    };
    for (const auto& c : cases) {
        Load load(c.file);
        load.paced = c.paced;
        // Throws at the first report delivered. In the unpaced case the worker has read all 1000
        // lines by then, and the run still has to count as failed.
        load.onProgress = [] { throw std::runtime_error("the dialog failed"); };
        load.Run();
        if (c.paced) // unless the load was over before the first frame
            EXPECT_LE(load.list.Count(), c.records) << c.name;
        else
            EXPECT_EQ(load.list.Count(), c.records) << c.name << ": the records read before the failure stay";
        EXPECT_FALSE(load.thread.Succeeded()) << c.name;
        EXPECT_EQ(load.result.messages, std::vector<std::string>{"the dialog failed"}) << c.name;
        ASSERT_EQ(load.events.size(), 3u) << c.name << ": no report after the failed one";
        EXPECT_EQ(load.events[1], "message the dialog failed") << c.name;
        EXPECT_EQ(load.events[2], "finish") << c.name;
        // The exception was turned into a message, so none is left behind on the thread as fatal.
        EXPECT_EQ(load.thread.FatalException(), nullptr) << c.name;
    }
}

TEST(LocalLoader, MessageHandlerThatThrowsStillLetsTheRunFinish)
{
    TempDir dir;
    Load load((dir.Path() / "missing").string());
    // A second failure, thrown while the first is being reported. The event was written down
    // before the throw, and the finish must still follow it.
    load.onMessage = [] { throw std::runtime_error("no log"); };
    load.Run();
    EXPECT_EQ(load.events.back(), "finish");
    EXPECT_FALSE(load.thread.Succeeded());
}

} // namespace
