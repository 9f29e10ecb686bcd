/*
 * Fills one store and builds one searcher for a whole suite, and where the file is absent leaves
 * the store null, by which SetUp skips each test before its body runs.
 */
#include "tests/core/search/real_dictionary_fixture.h"

#include "core/loading/load_dictionary.h"

#include <filesystem>

RecordStore* RealDictionaryFixture::store = nullptr;
SmartSearcher* RealDictionaryFixture::searcher = nullptr;

void RealDictionaryFixture::SetUpTestSuite()
{
    if (!std::filesystem::exists(QUILLMERE_REAL_DICTIONARY)) return;
    store = new RecordStore;
    ASSERT_TRUE(LoadDictionary(QUILLMERE_REAL_DICTIONARY, *store).succeeded);
    searcher = new SmartSearcher(*store);
}

void RealDictionaryFixture::TearDownTestSuite()
{
    // The searcher was built over the store, so it goes first.
    delete searcher;
    delete store;
    searcher = nullptr;
    store = nullptr;
}

void RealDictionaryFixture::SetUp()
{
    if (!store) GTEST_SKIP() << "the real dictionary " << QUILLMERE_REAL_DICTIONARY << " is not installed (Debian package edict)";
}
