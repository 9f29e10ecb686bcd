// The record store: records back to back in one buffer, found again by number and by
// byte position.
#include "core/dictionary/record_store.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordStore, KeepsRecordsInOrderIncludingEmptyOnes)
{
    RecordStore store;
    for (const char* r : {"a", "", "bcd", ""}) store.Add(r);
    ASSERT_EQ(store.Count(), 4u);
    // The starts in "abcd" are 0, 1, 1 and 4: an empty record shares its start with the next one,
    // or with the buffer's end.
    EXPECT_EQ(store[0], "a");
    EXPECT_EQ(store[1], "");
    EXPECT_EQ(store[2], "bcd");
    EXPECT_EQ(store[3], "");
    EXPECT_EQ(store.Bytes(), "abcd");
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.Bytes(), "");
}

TEST(RecordStore, RecordAtSkipsEmptyRecords)
{
    RecordStore store;
    for (const char* r : {"ab", "", "", "c", "de"}) store.Add(r);
    // The bytes are "abcde". Both empty records start at 2, yet byte 2 is the "c" of record 3, and
    // bytes 3 and 4 are the "de" of record 4.
    const std::size_t expected[] = {0, 0, 3, 4, 4};
    for (std::size_t pos = 0; pos < 5; ++pos) EXPECT_EQ(store.RecordAt(pos), expected[pos]) << pos;
    EXPECT_EQ(store.RecordAt(4, 3), 4u);
}

TEST(RecordStore, HoldsBinaryBytes)
{
    RecordStore store;
    // The length is given because a string made from the bare literal would end at its first NUL.
    store.Add(std::string("\0\xFF\n", 3));
    EXPECT_EQ(store[0], std::string("\0\xFF\n", 3));
}

} // namespace
