#pragma once
// Splitting one line of an automation script into words.
//
// Words are separated by spaces or tabs. A word that starts with a double quote runs to the closing quote and
// may hold spaces; inside it \" is a quote and \\ a backslash. A '#' that starts a word (at the start of the
// line or after a blank) begins a comment that runs to the end of the line; inside quotes it is just a '#'.

#include "app/Parsed.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One word of a line.
struct ScriptWord {
    std::string text;        // with the quotes and escapes removed
    bool quoted = false;     // written in quotes: always a string, never a number or a keyword
    std::size_t begin = 0;   // where it stands in ScriptLine::code, quotes included
    std::size_t end = 0;     // one past its last character in ScriptLine::code
};

// One line split into words.
struct ScriptLine {
    std::string code;               // the line without its comment and surrounding blanks
    std::vector<ScriptWord> words;  // empty for a blank or comment-only line

    // Words first to last (inclusive) as written in the line, quotes and the blanks between them included.
    std::string_view raw(std::size_t first, std::size_t last) const;
    // Word first and everything after it, as written.
    std::string_view rawFrom(std::size_t first) const;
};

// The line's words, or what is wrong with its quoting (the message says where, by column).
Parsed<ScriptLine> splitScriptLine(std::string_view text);

}  // namespace app
