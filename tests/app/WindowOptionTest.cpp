// --window WxH: the sizes it takes and the ones it refuses, with the flag and the value in the message.

#include "app/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

TEST(WindowOption, TakesASizeWithinBoundsAndRefusesAnythingElse) {
    struct Case {
        const char* value;
        std::optional<WindowSize> size;  // empty: refused
    };
    // The edges are tested per side: 320 passes and 319 fails, and 16385 is too large. The
    // separator is a lowercase x, so 800X600 is refused.
    const Case cases[] = {
        {"800x600", WindowSize{800, 600}}, {"1280x720", WindowSize{1280, 720}}, {"320x320", WindowSize{320, 320}},
        {"319x600", std::nullopt},         {"800x", std::nullopt},              {"x600", std::nullopt},
        {"800", std::nullopt},             {"800X600", std::nullopt},           {"-800x600", std::nullopt},
        {"800x600x2", std::nullopt},       {"16385x600", std::nullopt},         {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Flag and value travel as one argument joined by an equals sign.
        const std::vector<std::string> args{std::string("--window=") + c.value};
        const OptionsResult result = parseOptions(args);
        if (c.size) {
            ASSERT_TRUE(result) << result.error;
            // Compares two optionals, so a window left unset fails as well as a wrong size.
            EXPECT_EQ(result.value->window, c.size);
        } else {
            ASSERT_FALSE(result);
            EXPECT_NE(result.error.find("--window"), std::string::npos) << result.error;
            // The quotes are part of the search, so for 800 a message that merely contained
            // 800x600 would not pass.
            EXPECT_NE(result.error.find(std::string("\"") + c.value + "\""), std::string::npos) << result.error;
        }
    }
}

}  // namespace
}  // namespace app
