#pragma once
// A text in double quotes, for messages that show the user's own words. Not "quoted": std::quoted would be
// found for std::string arguments instead.

#include <string>
#include <string_view>

namespace app {

inline std::string inQuotes(std::string_view text) {
    // Appended piece by piece: GCC 12 misreports "\"" + string + "\"" under -O2 as an overlapping copy.
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

}  // namespace app
