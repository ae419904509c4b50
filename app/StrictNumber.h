#pragma once
// Number reading for user input that accepts only the whole text as one number: no blanks, no leading '+',
// nothing after the digits, no sign for unsigned types, and nothing on overflow. "12abc" is not 12.

#include <charconv>
#include <cmath>
#include <concepts>
#include <optional>
#include <string_view>

namespace app {

// The whole text as an integer of type T, or nothing.
template <std::integral T>
[[nodiscard]] std::optional<T> parseWholeNumber(std::string_view text) {
    T result{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, result);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return result;
}

// The whole text as a finite decimal number of type T (float or double), or nothing: "inf" and "nan" are
// refused, and so is a value beyond the range of T.
template <std::floating_point T>
[[nodiscard]] std::optional<T> parseFiniteNumber(std::string_view text) {
    T result{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, result);
    if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(result)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace app
