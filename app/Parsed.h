#pragma once
// The result of reading some input: the value, or a message saying what is wrong with the input and where.

#include <optional>
#include <string>
#include <utility>

namespace app {

template <typename T>
struct [[nodiscard]] Parsed {
    std::optional<T> value;  // set exactly when the input was good
    std::string error;       // what is wrong, when value is empty

    static Parsed success(T result) { return Parsed{std::move(result), {}}; }
    static Parsed failure(std::string message) { return Parsed{std::nullopt, std::move(message)}; }

    explicit operator bool() const { return value.has_value(); }
};

}  // namespace app
