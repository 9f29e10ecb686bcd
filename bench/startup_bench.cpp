// The window's start-up as a user meets it, whole processes under Xvfb: from starting
// the program to its main window mapped (for Quillmere, with the real dictionary
// loaded under the progress dialog), next to an empty Qt window with a combo box and
// a text box. The resident memory at that moment is counted too.
#include "bench/real_dictionary.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// An X server of the benchmark's own, on the first free display from :90.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // (Strings are appended to, not added up, for GCC 12's sake: it warns wrongly
        // about a literal plus a std::to_string.)
        for (int number = 90; number < 120 && FName.empty(); ++number) {
            std::string socket = "/tmp/.X11-unix/X";
            if (!std::filesystem::exists(socket.append(std::to_string(number)))) FName.append(":").append(std::to_string(number));
        }
        const std::vector<std::string> command = {"Xvfb", FName, "-screen", "0", "1280x800x24", "-nolisten", "tcp"};
        FServer = Spawn(command, {});
        for (int tries = 0; tries < 200 && !FConnection; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            xcb_connection_t* connection = xcb_connect(FName.c_str(), nullptr);
            if (xcb_connection_has_error(connection))
                xcb_disconnect(connection);
            else
                FConnection = connection;
        }
        if (!FConnection) throw std::runtime_error("Xvfb did not start");
        // Every top-level window that is mapped is reported.
        xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(FConnection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(FConnection);
    }
    ~VirtualDisplay()
    {
        xcb_disconnect(FConnection);
        ::kill(FServer, SIGTERM);
        ::waitpid(FServer, nullptr, 0);
    }

    const std::string& Name() const { return FName; }

    // Waits for a window whose title ends with suffix to be mapped.
    void WaitForMapped(const std::string& suffix)
    {
        for (;;) {
            xcb_generic_event_t* event = xcb_wait_for_event(FConnection);
            if (!event) throw std::runtime_error("the X connection broke");
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (mapped && Title(window).ends_with(suffix)) return;
        }
    }

    static pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment)
    {
        std::vector<char*> argv, envp;
        for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        for (const auto& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environment.empty() ? environ : envp.data()) != 0)
            throw std::runtime_error("cannot start " + command[0]);
        return pid;
    }

private:
    std::string Title(xcb_window_t window)
    {
        const auto cookie = xcb_get_property(FConnection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(FConnection, cookie, nullptr);
        if (!reply) return {};
        std::string title(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
        return title;
    }

    std::string FName;
    pid_t FServer = 0;
    xcb_connection_t* FConnection = nullptr;
};

VirtualDisplay& Display()
{
    static VirtualDisplay display;
    return display;
}

// Resident memory of a process, in kilobytes.
double ResidentKiB(pid_t pid)
{
    std::string path = "/proc/";
    std::ifstream status(path.append(std::to_string(pid)).append("/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
    return 0;
}

// One program, ready to start from a folder of its own with its settings there (and
// the real dictionary beside it when it loads one).
class Launcher {
public:
    /// dictionary: the file to load as edict, or none.
    Launcher(const std::string& program, const std::string& dictionary)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-start-XXXXXX").string();
        FFolder = mkdtemp(pattern.data());
        FCopy = FFolder / std::filesystem::path(program).filename();
        std::filesystem::copy_file(program, FCopy);
        if (!dictionary.empty()) std::filesystem::create_symlink(dictionary, FFolder / "edict");
        FEnvironment = {"DISPLAY=" + Display().Name(), "QT_QPA_PLATFORM=xcb", "HOME=" + FFolder.string(),
            "XDG_RUNTIME_DIR=" + FFolder.string(), "PATH=/usr/bin:/bin"};
    }
    ~Launcher() { std::filesystem::remove_all(FFolder); }

    // Seconds from the start to the main window mapped; the resident memory then goes to residentKiB.
    double StartToMapped(double& residentKiB)
    {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = VirtualDisplay::Spawn({FCopy.string()}, FEnvironment);
        Display().WaitForMapped("-MainForm");
        const auto mapped = std::chrono::steady_clock::now();
        residentKiB = ResidentKiB(pid);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return std::chrono::duration<double>(mapped - start).count();
    }

private:
    std::filesystem::path FFolder;
    std::filesystem::path FCopy;
    std::vector<std::string> FEnvironment;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An empty dictionary file: the progress dialog comes and goes as for the real one,
// so that start-up without the load itself can be told apart.
const std::string& EmptyDictionary()
{
    static const std::string path = [] {
        std::string name = (std::filesystem::temp_directory_path() / "quillmere-empty-XXXXXX").string();
        ::close(::mkstemp(name.data()));
        return name;
    }();
    return path;
}

// Quillmere with a dictionary and the empty window, started in turns: the display and
// the machine drift over a run, and pairing keeps the ratio fair. The time is
// Quillmere's mean; the counters give the medians of both times, the ratio pair by
// pair (its median, least and greatest), and both resident memories. To see it on a busy machine, run it
// under taskset -c 1, with the other core kept busy or not.
void StartToMapped(benchmark::State& state, bool realDictionary)
{
    if (!HaveRealDictionary()) return state.SkipWithError("the real dictionary is not installed");
    Launcher quillmere(QUILLMERE_PROGRAM, realDictionary ? RealDictionaryPath() : EmptyDictionary());
    Launcher empty(QUILLMERE_EMPTY_WINDOW, {});
    std::vector<double> times, emptyTimes, ratios;
    double quillmereKiB = 0, emptyKiB = 0;
    for (auto _ : state) {
        const double ours = quillmere.StartToMapped(quillmereKiB);
        const double yardstick = empty.StartToMapped(emptyKiB);
        times.push_back(ours);
        emptyTimes.push_back(yardstick);
        ratios.push_back(ours / yardstick);
        state.SetIterationTime(ours);
    }
    state.counters["quillmere_ms"] = Median(times) * 1000;
    state.counters["empty_window_ms"] = Median(emptyTimes) * 1000;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["RSS_MiB"] = quillmereKiB / 1024;
    state.counters["empty_RSS_MiB"] = emptyKiB / 1024;
}

BENCHMARK_CAPTURE(StartToMapped, real_dictionary, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(StartToMapped, empty_dictionary, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace
