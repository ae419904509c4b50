/*
 * Checks which addresses may be handed to the device for opening, and that the fake device
 * services apply the same kind of check. A table of strings is run through isOpenableUrl, covering
 * scheme, host, length and forbidden characters. The fake is then given good and bad addresses,
 * and its record must hold just the accepted ones, in order and with their spelling unchanged.
 */
#include "engine/core/DeviceServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(IsOpenableUrl, AcceptsOnlyPlainHttpAndHttpsAddresses) {
    const struct {
        std::string url;
        bool openable;
    } cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?query=1#part", true},
        {"HTTPS://Example.com", true},
        {"hTtP://x", true},
        {"https://user@example.com:8443/a", true},
        {"https://[::1]:8080/", true},
        {"https://example.com/%20spaced", true},
        {"https://x/" + std::string(2048 - 10, 'a'), true},
        {"https://x/" + std::string(2048 - 9, 'a'), false},
        {"", false},
        {"http://", false},
        {"https://", false},
        {"https:///path", false},
        {"https://?q", false},
        {"https://user@/", false},
        {"https://:443/", false},
        {"https://[]/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://x", false},
        {"mailto:a@b.c", false},
        {"https:x", false},
        {"https:/x", false},
        {"//x", false},
        {"-https://x", false},
        {" https://x", false},
        {"https://x ", false},
        {"https://a b", false},
        {"https://x\n", false},
        {"https://x\r\nSet: y", false},
        {"https://x\t", false},
        {"https://x\x7f", false},
        {std::string("https://x\0y", 11), false},
        {"https://ex\xc2\xa0" "ample.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << '"' << c.url << '"';
}

TEST(FakeDeviceServices, RecordsOnlyTheAddressesItAccepts) {
    FakeDeviceServices services;
    EXPECT_TRUE(services.openUrl("https://example.com/more-games"));
    EXPECT_FALSE(services.openUrl("javascript:alert(1)"));
    EXPECT_FALSE(services.openUrl("https://a b"));
    EXPECT_TRUE(services.openUrl("HTTP://example.org"));
    EXPECT_EQ(services.opened, (std::vector<std::string>{"https://example.com/more-games", "HTTP://example.org"}));
}

}  // namespace
}  // namespace engine
