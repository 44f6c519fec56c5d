/*
 * Checks which addresses the opener passes on and in what form files reach it. The fake records
 * what it opened and sends nothing to the system, while the filtering and encoding still take
 * place. Refusals are checked twice, by the return value and by the absence of a record.
 */
#include "platform/device/url_opener.h"

#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Platform;

namespace {

TEST(UrlOpener, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* address;
        bool opens;
    };
    // The scheme may be in capitals, but needs both slashes and something after them. Spaces and
    // control characters are refused wherever they stand, including a line break followed by what
    // looks like an option.
    const Case cases[] = {
        {"https://example.com/disk?id=3&lang=ja", true},
        {"HTTP://example.com", true},
        {"mailto:team@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"http:/example.com", false},
        {"", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
        {"-https://example.com", false},
    };
    Testing::LogGuard log;
    FakeUrlOpener opener;
    std::vector<std::string> expected;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.address);
        // The bare check and the opener must agree on each address.
        EXPECT_EQ(IsOpenableAddress(each.address), each.opens);
        if (each.opens) {
            expected.push_back(each.address);
        } else {
            log.Expect(LogLevel::Warning, "Refused to open");
        }
        EXPECT_EQ(opener.Open(each.address), each.opens);
    }
    EXPECT_EQ(opener.opened, expected);
}

TEST(UrlOpener, ARefusalOfTheSystemComesBackAsNotOpened) {
    Testing::LogGuard log;
    FakeUrlOpener opener;
    opener.fail = true;
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_FALSE(opener.OpenFile("screenshot.png"));
    EXPECT_TRUE(opener.opened.empty());
}

TEST(UrlOpener, FilesOpenAsEncodedFileAddresses) {
    Testing::LogGuard log;
    FakeUrlOpener opener;
    EXPECT_TRUE(opener.OpenFile("/tmp/shots/../スクショ 1#?.png"));
    EXPECT_TRUE(opener.OpenFile("screenshot.png"));
    ASSERT_EQ(opener.opened.size(), 2u);
    // "shots/.." cancels out, and each byte outside plain ASCII is escaped. "#" and "?" become %23
    // and %3F, since they would otherwise start a fragment or a query and cut the file name short.
    EXPECT_EQ(opener.opened[0], "file:///tmp/%E3%82%B9%E3%82%AF%E3%82%B7%E3%83%A7%201%23%3F.png");
    std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(opener.opened[1], FileAddress(here + "/screenshot.png")) << "relative to the working folder";
}

} // namespace
