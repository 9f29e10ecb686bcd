// One dictionary as the search holds it.
#include "core/search/searched_dictionary.h"

#include <chrono>
#include <stdexcept>
#include <utility>

SearchedDictionary::SearchedDictionary(DictionarySource source, DictionaryLoader loader)
    : FSource(std::move(source)), FLoader(std::move(loader))
{}

SearchedDictionary::~SearchedDictionary() { Drop(); }

// What was made for the records goes before they change: the searchers' index points
// into them, and a save of it reads them.
void SearchedDictionary::Drop()
{
    if (FBuild.valid()) FBuild.wait();
    FBuild = {};
    FSearchers.clear();
    FIndex.reset();
    FCache.reset();
}

const RecordStore& SearchedDictionary::Records() const
{
    static const RecordStore none;
    return FRecords ? *FRecords : none;
}

RecordStore& SearchedDictionary::Store()
{
    if (!FRecords) FRecords.emplace();
    return *FRecords;
}

void SearchedDictionary::Load()
{
    Drop();
    FLoaded = false;
    FWhole = FSource.streamed && ReadSavedRecords();
    if (!FWhole) FWhole = FLoader(FSource.file, Store());
    FLoaded = true;
}

void SearchedDictionary::LoadWhenStreamed()
{
    if (FSource.streamed && !FLoaded) Load();
}

bool SearchedDictionary::ReadSavedWhenStreamed()
{
    if (FSource.streamed && !FLoaded) {
        Drop();
        FLoaded = FWhole = ReadSavedRecords();
    }
    return FLoaded;
}

// The records viewed in the file by the saved index's offsets, without looking for
// lines; false when there is no such index or the file is no longer the one it was
// made for.
bool SearchedDictionary::ReadSavedRecords()
{
    IndexCache* const cache = Cache();
    return cache && ViewSavedRecords(cache->Saved(), FSource.file, Store());
}

IndexCache* SearchedDictionary::Cache()
{
    if (FCache || !FSource.indexFolder) return FCache.get();
    std::string folder = FSource.indexFolder();
    if (!folder.empty()) FCache = std::make_unique<IndexCache>(std::move(folder), FSource.file);
    return FCache.get();
}

void SearchedDictionary::PrepareBatch(std::size_t threads)
{
    LoadWhenStreamed();
    Store().FilterBlocks();
    while (FSearchers.size() < threads) Searcher(FSearchers.size());
}

SmartSearcher& SearchedDictionary::Searcher(std::size_t thread)
{
    while (FSearchers.size() <= thread)
        FSearchers.push_back(std::make_unique<SmartSearcher>(Store(), [this] { return Index(); }));
    return *FSearchers[thread];
}

// One index for every searcher, made at the first ranked search of any of them: the
// saved one, or one built now and saved meanwhile. Records read only in part get an
// index of their own, never saved for the file.
std::shared_ptr<const HeadwordIndex> SearchedDictionary::Index()
{
    const std::lock_guard lock(FIndexLock);
    if (!FIndex && FBuild.valid()) FIndex = FBuild.get();
    if (!FIndex) FIndex = BuildIndex();
    return FIndex;
}

std::shared_ptr<const HeadwordIndex> SearchedDictionary::BuildIndex()
{
    if (FWhole)
        if (IndexCache* const cache = Cache()) return cache->Index(*FRecords);
    return std::make_shared<const HeadwordIndex>(Store());
}

bool SearchedDictionary::IndexAtHand()
{
    const std::lock_guard lock(FIndexLock);
    if (FIndex) return true;
    if (FBuild.valid()) {
        if (FBuild.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        FIndex = FBuild.get();
        return true;
    }
    IndexCache* const cache = FWhole ? Cache() : nullptr;
    if (cache) FIndex = cache->SavedFor(*FRecords);
    if (!FIndex && Records().Bytes().size() < BuiltAtOnceBelow) FIndex = BuildIndex();
    if (FIndex) return true;
    // The store and the cache are the build's alone until it is got: the searches that
    // could reach them wait for it first (Index), and so does a load (Drop).
    Store();
    FBuild = std::async(std::launch::async, [this] { return BuildIndex(); });
    return false;
}
