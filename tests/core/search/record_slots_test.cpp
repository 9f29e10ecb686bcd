// The slots of a ranked search's records: unset until set, set by several threads at
// once within one block (the chunks of a pass meet there), and all unset again after a
// resize.
#include "core/search/record_slots.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(RecordSlots, ThreadsSettingRecordsOfOneBlockEachKeepTheirs)
{
    constexpr std::size_t Records = 5000, Threads = 8;
    RecordSlots slots;
    slots.Resize(Records);
    for (std::size_t round = 0; round < 20; ++round) {
        {
            // Thread t sets the records r with r % Threads == t: every block is made
            // by whichever thread comes first, and must hold what the others set.
            std::vector<std::jthread> threads;
            for (std::size_t t = 0; t < Threads; ++t)
                threads.emplace_back([&, t] {
                    for (std::size_t r = t; r < Records; r += Threads)
                        if (r % 3 != 0) slots.Set(r, static_cast<std::uint32_t>(r + round));
                });
        }
        for (std::size_t r = 0; r < Records; ++r)
            ASSERT_EQ(slots[r], r % 3 != 0 ? r + round : NoSlot) << "round " << round << ", record " << r;
        slots.Resize(Records);
    }
    EXPECT_EQ(slots[Records - 1], NoSlot);
    slots.Set(Records - 1, 7);
    slots.Set(Records - 1, NoSlot);
    EXPECT_EQ(slots[Records - 1], NoSlot) << "unset again";
    slots.Resize(0);
    EXPECT_EQ(slots.Size(), 0u);
}

} // namespace
