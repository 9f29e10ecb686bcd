// Host names looked up on the C library's helper thread, and a lookup the system
// cannot even start (no memory, no thread for it) answered, not waited on.
#include "core/os/name_lookup.h"

#include "core/os/system_calls.h"
#include "tests/support/scoped_value.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using StartLookup = int (*)(int, gaicb*[], int, sigevent*);
int Refused(int, gaicb*[], int, sigevent*) { return EAI_MEMORY; }
bool Never() { return false; }

} // namespace

TEST(NameLookup, TheLoopbackNameHasTheLoopbackAddressAndARefusedLookupHasNone)
{
    const std::optional<std::vector<std::string>> loopback = LookUpName("localhost", Never);
    ASSERT_TRUE(loopback.has_value());
    EXPECT_TRUE(std::ranges::any_of(*loopback, [](const std::string& address) {
        return address == "127.0.0.1" || address == "[::1]";
    })) << "as the hosts file says";
    const ScopedValue<StartLookup> refused(SystemCalls.getaddrinfo_a, Refused);
    EXPECT_EQ(LookUpName("localhost", Never), std::vector<std::string>{}) << "no addresses, and no wait";
}
