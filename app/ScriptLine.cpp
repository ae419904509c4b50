/*
 * Cuts one script line into words while keeping track of where each stood. splitScriptLine scans
 * from left to right, dropping quotes and escapes from a word's text but counting them in its
 * begin and end. Those positions are finally shifted to fit the trimmed code, which is what lets
 * raw and rawFrom return the original spelling.
 */
#include "app/ScriptLine.h"

namespace app {
namespace {

bool isBlank(char c) {
    // '\r' counts as a blank so that files with Windows line ends read the same.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string atColumn(std::size_t index) {
    return " at column " + std::to_string(index + 1);
}

}  // namespace

// Needs first <= last; an index past the last word throws std::out_of_range. The view points into
// this line's code and must not outlive it.
std::string_view ScriptLine::raw(std::size_t first, std::size_t last) const {
    std::string_view all = code;
    return all.substr(words.at(first).begin, words.at(last).end - words.at(first).begin);
}

std::string_view ScriptLine::rawFrom(std::size_t first) const {
    return std::string_view(code).substr(words.at(first).begin);
}

Parsed<ScriptLine> splitScriptLine(std::string_view text) {
    ScriptLine line;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        if (i == text.size() || text[i] == '#') {
            break;
        }
        ScriptWord word;
        word.begin = i;
        if (text[i] == '"') {
            word.quoted = true;
            std::size_t opening = i++;
            while (true) {
                if (i == text.size()) {
                    return Parsed<ScriptLine>::failure("quoted string opened" + atColumn(opening) + " is not closed");
                }
                char c = text[i++];
                if (c == '"') {
                    break;
                }
                if (c == '\\') {
                    if (i == text.size() || (text[i] != '"' && text[i] != '\\')) {
                        // i has already passed the backslash, so i - 1 names the backslash itself.
                        return Parsed<ScriptLine>::failure("unknown escape in quoted string" + atColumn(i - 1) +
                                                           " (only \\\" and \\\\ are known)");
                    }
                    c = text[i++];
                }
                word.text += c;
            }
            if (i < text.size() && !isBlank(text[i])) {
                return Parsed<ScriptLine>::failure("closing quote" + atColumn(i - 1) +
                                                   " must be followed by a blank");
            }
        } else {
            // '#' does not end a bare word, so "a#b" is one word.
            while (i < text.size() && !isBlank(text[i])) {
                if (text[i] == '"') {
                    return Parsed<ScriptLine>::failure("quote inside a word" + atColumn(i) +
                                                       " (quote the whole word)");
                }
                word.text += text[i++];
            }
        }
        word.end = i;
        line.words.push_back(std::move(word));
    }
    if (!line.words.empty()) {
        std::size_t start = line.words.front().begin;
        line.code = std::string(text.substr(start, line.words.back().end - start));
        // For `  say "a b" # x` start is 2: code becomes `say "a b"`, and the quoted word moves
        // from 6..11 to 4..9. Without the shift, raw would cut at the wrong places.
        for (ScriptWord& word : line.words) {
            word.begin -= start;
            word.end -= start;
        }
    }
    return Parsed<ScriptLine>::success(std::move(line));
}

}  // namespace app
