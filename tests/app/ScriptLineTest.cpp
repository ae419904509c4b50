/*
 * Tests how one script line is split into words, with quoting, escapes and comments handled on the
 * way. The result keeps both the unquoted words, for parsing, and the line as written, for
 * messages and logging. Bad quoting yields an error with a column instead of a partial result.
 */
#include "app/ScriptLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Reduces a line to its unquoted word texts so that a whole row can be compared at once.
std::vector<std::string> texts(const ScriptLine& line) {
    std::vector<std::string> result;
    for (const ScriptWord& word : line.words) {
        result.push_back(word.text);
    }
    return result;
}

TEST(ScriptLineTest, SplitsWordsAndDropsComments) {
    // A # starts a comment only at the start of a word and outside quotes, so tag#7 is kept whole.
    // An empty pair of quotes still counts as a word, and a trailing carriage return is dropped
    // like a blank.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# a whole-line comment", {}},
        {"  frames 3   # wait a little", {"frames", "3"}},
        {"frames\t3\r", {"frames", "3"}},
        {R"(log "a # not a comment" # but this is)", {"log", "a # not a comment"}},
        {"log tag#7", {"log", "tag#7"}},
        {R"(expect "/Main Camera:Camera.fieldOfView" == 60)",
         {"expect", "/Main Camera:Camera.fieldOfView", "==", "60"}},
        {R"(store set string name "say \"hi\" \\o/")", {"store", "set", "string", "name", R"(say "hi" \o/)"}},
        {R"(store set string empty "")", {"store", "set", "string", "empty", ""}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto line = splitScriptLine(text);
        ASSERT_TRUE(line) << line.error;
        EXPECT_EQ(texts(*line.value), expected);
    }
}

TEST(ScriptLineTest, KeepsTheTextAsWrittenForMessagesAndLog) {
    auto line = splitScriptLine(R"(  log  "quoted"   and  spaced  # comment)");
    ASSERT_TRUE(line) << line.error;
    EXPECT_EQ(line.value->code, R"(log  "quoted"   and  spaced)");
    EXPECT_EQ(line.value->rawFrom(1), R"("quoted"   and  spaced)");
    // Words 1 and 2, with the three blanks between them kept.
    EXPECT_EQ(line.value->raw(1, 2), R"("quoted"   and)");
    EXPECT_TRUE(line.value->words[1].quoted);
    EXPECT_FALSE(line.value->words[2].quoted);
}

TEST(ScriptLineTest, ReportsBadQuotingWithTheColumn) {
    // Columns count from 1: in log "a"b the closing quote is character 7. In the second row the
    // last quote is escaped, so the string is still open at the end.
    const std::pair<std::string, std::string> cases[] = {
        {R"(log "open)", "quoted string opened at column 5 is not closed"},
        {R"(log "ends in \")", "quoted string opened at column 5 is not closed"},
        {R"(log "tab\t")", R"(unknown escape in quoted string at column 9 (only \" and \\ are known))"},
        {R"(log "a"b)", "closing quote at column 7 must be followed by a blank"},
        {R"(log ab"c")", "quote inside a word at column 7 (quote the whole word)"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        auto line = splitScriptLine(text);
        EXPECT_FALSE(line.value.has_value());
        EXPECT_EQ(line.error, expected);
    }
}

}  // namespace
}  // namespace app
