// The saved index of a dictionary, read back or built and saved.
#include "core/search/index_cache.h"

#include "core/os/system_calls.h"

#include <stdexcept>
#include <utility>

// Opens a dictionary's saved index once and, when that gives no headword index for the store,
// builds one and writes it from a thread. Index goes through Saved first, which also sets the
// identity that the file name and the save need. The thread uses this object and store by
// reference, so both must last until WaitForSave has joined it.
IndexCache::IndexCache(std::string folder, std::string dictionaryFile)
    : FFolder(std::move(folder)), FDictionaryFile(std::move(dictionaryFile))
{}

IndexCache::~IndexCache()
{
    WaitForSave();
    if (FSavedHeadwords && FSavedHeadwords->FoundUnsound()) {
        // A folder we may not change keeps it; it is found unsound again.
        SystemCalls.unlink(SavedIndexFileName(FFolder, FDictionaryFile, *FIdentity).c_str());
    }
}

std::shared_ptr<const SavedIndex> IndexCache::Saved()
{
    if (FOpened) return FSaved;
    FOpened = true;
    try {
        FIdentity = IdentifyDictionary(FDictionaryFile);
    } catch (const std::runtime_error&) {
        return nullptr; // the search that follows reads it, and says why it cannot
    }
    FSaved = SavedIndex::Open(SavedIndexFileName(FFolder, FDictionaryFile, *FIdentity), *FIdentity);
    return FSaved;
}

std::shared_ptr<const HeadwordIndex> IndexCache::SavedFor(const RecordStore& store)
{
    if (!FSavedHeadwords) FSavedHeadwords = SavedHeadwords(Saved(), store);
    return FSavedHeadwords;
}

std::shared_ptr<const HeadwordIndex> IndexCache::Index(const RecordStore& store)
{
    if (auto saved = SavedFor(store)) return saved;
    auto built = std::make_shared<const HeadwordIndex>(store);
    if (!FIdentity || FSaveStarted) return built;
    FSaveStarted = true;
    FSaver = std::thread([this, &store, built, fileName = SavedIndexFileName(FFolder, FDictionaryFile, *FIdentity)] {
        FSaveFailure = SaveIndex(fileName, FDictionaryFile, *FIdentity, store, *built);
    });
    return built;
}

std::optional<std::string> IndexCache::WaitForSave()
{
    if (FSaver.joinable()) FSaver.join();
    return FSaveFailure;
}
