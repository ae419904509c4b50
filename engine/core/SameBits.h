#pragma once
// Whether two values hold the very same bits. A pose or a rectangle with the same bits gives the same result,
// whatever the bits are (a NaN included, which == would call changed every time); equal values with other bits
// (-0 for 0) only make the caller work something out again. For types whose bytes are all value: no padding.

#include <cstring>
#include <type_traits>

namespace engine {

template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>, "compared as bytes");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
