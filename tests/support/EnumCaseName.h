#pragma once
// Readable names for tests parameterised by an enumeration that content can name (one with engine::EnumNames):
// the member's name in the test's name and, through a PrintTo that calls memberName, in its messages.

#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testsupport {

// The member's name, or its number when the enumeration has no name for it.
template <class E>
std::string memberName(E value) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<long long>(value));
}

struct EnumCaseName {
    template <class E>
    std::string operator()(const ::testing::TestParamInfo<E>& test) const {
        return memberName(test.param);
    }
};

}  // namespace engine::testsupport
