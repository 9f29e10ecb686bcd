#pragma once
// The real dictionary (the Debian package edict) loaded once for a suite of tests,
// with the smart searcher over it: what a learner sees first is judged on the
// dictionary a learner has. A suite is skipped where the dictionary is not installed.

#include "core/dictionary/record_store.h"
#include "core/search/smart_search.h"

#include <gtest/gtest.h>

class RealDictionaryFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static RecordStore* store;
    static SmartSearcher* searcher;
};
