// Outside text in messages: control bytes and broken UTF-8 are escaped, readable text stays as it is.

#include "engine/core/ContentError.h"
#include "engine/core/Printable.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsText) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"frames 10", "frames 10"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                      // cut short
        {"\xef\xbb\xbf" "frames", "\\xef\\xbb\\xbfframes"},  // a byte-order mark, otherwise invisible
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},    // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
}

TEST(Printable, AContentErrorShowsKeysFromTheFileEscaped) {
    const ContentError error("scene.json", "/Root", "\x01\x1b[2J", "unknown key");
    EXPECT_STREQ(error.what(), "scene.json: /Root: \\x01\\x1b[2J: unknown key");
}

}  // namespace
}  // namespace engine
