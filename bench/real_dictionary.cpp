/*
 * Shares the costly inputs of the benchmarks across one run: paths taken from macros, installed
 * checks, loaded stores and the analyser. Each is a function-local static, made on the first call
 * and reused after. Ask the matching Have function before a store, because loading does not check
 * for the file first.
 */
#include "bench/real_dictionary.h"

#include "core/loading/load_dictionary.h"

#include <cstdio>
#include <filesystem>

const std::string& RealDictionaryPath()
{
    static const std::string path = QUILLMERE_REAL_DICTIONARY;
    return path;
}

const std::string& RealNamesDictionaryPath()
{
    static const std::string path = QUILLMERE_REAL_NAMES_DICTIONARY;
    return path;
}

namespace {

bool Installed(const std::string& path, const char* package)
{
    const bool exists = std::filesystem::exists(path);
    if (!exists)
        std::fprintf(stderr, "Skipped: the real dictionary %s is not installed (Debian package %s; scripts/setup installs it)\n",
            path.c_str(), package);
    return exists;
}

RecordStore Loaded(const std::string& path)
{
    RecordStore records;
    // A failed load is only reported: the store is still returned as the load left it, and kept
    // for the run.
    if (!LoadDictionary(path, records).succeeded) std::fprintf(stderr, "The real dictionary %s did not load\n", path.c_str());
    return records;
}

} // namespace

bool HaveRealDictionary()
{
    static const bool have = Installed(RealDictionaryPath(), "edict");
    return have;
}

const RecordStore& RealDictionary()
{
    static const RecordStore store = Loaded(RealDictionaryPath());
    return store;
}

bool HaveRealNamesDictionary()
{
    static const bool have = Installed(RealNamesDictionaryPath(), "enamdict");
    // The names file is already checked above, so with both files missing both messages appear.
    return HaveRealDictionary() && have;
}

const RecordStore& RealNamesDictionary()
{
    static const RecordStore store = Loaded(RealNamesDictionaryPath());
    return store;
}

const SharedAnalyser& RealAnalyser()
{
    static const SharedAnalyser analyser = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillmere-bench-analyser";
        std::error_code error;
        // Given an error code, this does not throw when the folder cannot be made.
        std::filesystem::create_directories(folder, error);
        return SharedAnalyser(KnownAnalyserDictionaries(), folder.string());
    }();
    return analyser;
}
