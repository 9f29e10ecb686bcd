/*
 * Gives the benchmarks one shared copy of the installed dictionary: its path, the check that it
 * exists and the loaded store are function-local statics, each worked out on first use and kept
 * until the program ends.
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

bool HaveRealDictionary()
{
    static const bool have = [] {
        const bool exists = std::filesystem::exists(RealDictionaryPath());
        if (!exists)
            std::fprintf(stderr,
                "Skipped: the real dictionary %s is not installed (Debian package edict; scripts/setup installs it)\n",
                RealDictionaryPath().c_str());
        return exists;
    }();
    return have;
}

const RecordStore& RealDictionary()
{
    static const RecordStore store = [] {
        RecordStore records;
        // A failed load is only reported; the store is kept as it is and loading is not tried
        // again.
        if (!LoadDictionary(RealDictionaryPath(), records).succeeded) std::fprintf(stderr, "The real dictionary did not load\n");
        return records;
    }();
    return store;
}
