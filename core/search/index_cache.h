#pragma once
// The headword index of one dictionary file, kept in a folder of saved indexes: read
// back when a sound one is there, otherwise built at the first need and saved on a
// thread of its own, so that no search waits for the disk. A folder that cannot be
// written to still searches; it only builds the index again next time. A saved index
// that a look-up found unsound is removed when the cache goes, to be saved anew by
// the next.

#include "core/dictionary/record_store.h"
#include "core/search/headword_index.h"
#include "core/search/saved_index.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>

class IndexCache {
public:
    /// The index of dictionaryFile in folder (ending with "/"). Nothing is read yet.
    IndexCache(std::string folder, std::string dictionaryFile);
    /// Waits for a save under way; removes the saved index when it was found unsound.
    ~IndexCache();
    IndexCache(const IndexCache&) = delete;
    IndexCache& operator=(const IndexCache&) = delete;

    /// The saved index of the dictionary as it is now, mapped and checked; nothing
    /// when there is none, it cannot be used, or the dictionary cannot be read.
    std::shared_ptr<const SavedIndex> Saved();
    /// The saved headword index when it was made for store's records; nothing otherwise.
    std::shared_ptr<const HeadwordIndex> SavedFor(const RecordStore& store);
    /// The headword index for store, which holds the dictionary's records: the saved
    /// one when it was made for them, otherwise one built now and saved meanwhile.
    /// store must not change until the save is over (WaitForSave).
    std::shared_ptr<const HeadwordIndex> Index(const RecordStore& store);
    /// Waits for a save under way; returns why it saved nothing, or nothing.
    std::optional<std::string> WaitForSave();

private:
    std::string FFolder;
    std::string FDictionaryFile;
    bool FOpened = false;
    std::optional<DictionaryIdentity> FIdentity;
    std::shared_ptr<const SavedIndex> FSaved;
    std::shared_ptr<const HeadwordIndex> FSavedHeadwords;
    bool FSaveStarted = false;
    std::thread FSaver;
    std::optional<std::string> FSaveFailure;
};
