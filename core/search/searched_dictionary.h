#pragma once
// One dictionary as the search holds it, in the window and in the companion alike: its
// name, its file, the records once they are loaded, whether the load read the whole
// file, its saved index and its searchers. How a load is shown (a progress dialog, a
// bar on the terminal) stays each program's own: it is the loader it gives.

#include "core/dictionary/record_store.h"
#include "core/search/headword_index.h"
#include "core/search/index_cache.h"
#include "core/search/smart_search.h"

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// Fills records from file as the program shows a load; returns whether the whole file
/// was read (an Abort keeps what was read). Throws std::runtime_error when the file
/// cannot be read at all, or says so itself and returns false.
using DictionaryLoader = std::function<bool(const std::string& file, RecordStore& records)>;

struct DictionarySource {
    /// What the results call it (JSON's "dictionary", the margin label): its file's name.
    std::string name;
    /// The file that is read.
    std::string file;
    /// Gives the folder (ending with "/") of its saved index when the index is first
    /// needed, which a search that streams the file never asks; none, or an empty
    /// folder, for no saved index (standard input has no file to save one for).
    std::function<std::string()> indexFolder;
    /// The plain search and the modes read the file as they go, and the records are
    /// loaded only when a search needs them; when they are, the saved index's offsets
    /// read them in one piece if it knows them. Otherwise the program loads them itself
    /// (Load) before it searches.
    bool streamed = false;
};

class SearchedDictionary {
public:
    SearchedDictionary(DictionarySource source, DictionaryLoader loader);
    /// Waits for a save of the index under way, which reads the records.
    ~SearchedDictionary();
    SearchedDictionary(const SearchedDictionary&) = delete;
    SearchedDictionary& operator=(const SearchedDictionary&) = delete;

    const std::string& Name() const { return FSource.name; }
    const std::string& File() const { return FSource.file; }
    bool Streamed() const { return FSource.streamed; }

    /// Loads the records anew by the loader; the searchers and the index made for the
    /// records before are dropped.
    void Load();
    /// Loads the records of a streamed dictionary not loaded yet; nothing otherwise.
    void LoadWhenStreamed();
    /// Reads the records of a streamed dictionary not loaded yet by its saved index's
    /// offsets, when it has a sound one, without its loader: several dictionaries may
    /// do so at once, each on a thread of its own. Whether they are loaded now.
    bool ReadSavedWhenStreamed();
    bool Loaded() const { return FLoaded; }
    /// Whether the last load read the whole file: only then is an index saved for it.
    bool Whole() const { return FWhole; }
    /// The records; none before the first load.
    const RecordStore& Records() const;

    /// Ready for a batch: the records loaded, their blocks filtered (which costs about
    /// as much as a few passes over them and spares most of every later one), and a
    /// searcher for each of threads. Call before the threads start.
    void PrepareBatch(std::size_t threads);
    /// The searcher of thread (0 outside a batch), made at its first use outside one.
    SmartSearcher& Searcher(std::size_t thread);

    /// Whether a ranked search finds its index at hand and builds none: one made
    /// already, the saved one made for these records (read now, in a few milliseconds),
    /// or records so few that building costs less than a frame. Otherwise the index is
    /// built on a thread of its own, started here, and false is said until that build
    /// is over; a ranked search asked meanwhile waits for it, and a load or the end
    /// of the dictionary waits for it too (the build reads the records).
    bool IndexAtHand();
    /// Below this many bytes of records an index is built at once: about 5 ms.
    static constexpr std::size_t BuiltAtOnceBelow = std::size_t{1} << 20;

private:
    void Drop();
    RecordStore& Store();
    IndexCache* Cache();
    bool ReadSavedRecords();
    std::shared_ptr<const HeadwordIndex> Index();
    std::shared_ptr<const HeadwordIndex> BuildIndex();

    DictionarySource FSource;
    DictionaryLoader FLoader;
    // Made at the first need, not before: a store takes its first memory at once,
    // which a search that streams the file must not pay for. First made, last gone:
    // a save of the index reads it.
    std::optional<RecordStore> FRecords;
    bool FLoaded = false;
    bool FWhole = false;
    std::unique_ptr<IndexCache> FCache;
    std::mutex FIndexLock; // the searchers of a batch ask for the index at once
    std::shared_ptr<const HeadwordIndex> FIndex;
    // The index built off the caller's thread, handed over whole when it is got: no
    // search reads it before. Declared after what it reads, and waited for in Drop.
    std::future<std::shared_ptr<const HeadwordIndex>> FBuild;
    std::vector<std::unique_ptr<SmartSearcher>> FSearchers;
};
