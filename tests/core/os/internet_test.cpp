// Which addresses a fetch may go to, first and across redirects.
#include "core/os/internet.h"

#include <gtest/gtest.h>

namespace {

// Asks AddressRefusal about pairs of addresses: the one a fetch began with and the one it goes to
// next. An empty answer lets the fetch go on, and any other is the message to show.
TEST(Internet, AddressesAFetchMayGoTo)
{
    const struct {
        const char* name;
        const char* first;
        // Going from http to https passes but not the way back, so the answer depends on both
        // addresses.
        const char* next;
        const char* refusal;
    } cases[] = {
        {"http", "http://a.example/e.zip", "http://a.example/e.zip", ""},
        {"http to https", "http://a.example/", "https://b.example/e.zip", ""},
        {"https to https", "https://a.example/", "https://b.example/e.zip", ""},
        {"https to http is a downgrade", "https://a.example/", "http://a.example/e.zip",
            "Refused a redirect from https to \"http://a.example/e.zip\""},
        {"ftp", "http://a.example/", "ftp://a.example/e.zip", "Unsupported address \"ftp://a.example/e.zip\""},
        {"file", "http://a.example/", "file:///etc/passwd", "Unsupported address \"file:///etc/passwd\""},
        {"no address", "", "", "Unsupported address \"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(AddressRefusal(c.first, c.next), c.refusal) << c.name;
}

} // namespace
