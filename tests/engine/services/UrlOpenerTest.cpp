/*
 * Runs a table of addresses through a recording opener and checks two things for each: the result
 * returned, and whether the address got as far as the system call the recorder stands in for. An
 * http or https address with a host passes, in upper or lower case; the rest are refused before
 * that point.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/UrlOpener.h"
#include "tests/support/RecordingServices.h"

namespace {

TEST(UrlOpenerTest, OnlyWebAddressesReachTheSystem) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org", true},
        {"http://127.0.0.1:8787/privacy?lang=ru", true},
        {"", false},
        {"example.org/terms", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"ftp://example.org", false},
    };
    for (const Case& test : cases) {
        // A new recorder for each row keeps the count at 0 or 1.
        Testing::RecordingUrlOpener opener;
        auto opened = opener.Open(test.url);
        EXPECT_EQ(opened.Ok(), test.opened) << test.url;
        if (!test.opened) {
            EXPECT_EQ(opened.Code(), Engine::ErrorCode::Refused) << test.url;
        }
        EXPECT_EQ(opener.opened.size(), test.opened ? 1u : 0u) << test.url;
    }
}

}  // namespace
