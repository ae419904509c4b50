#pragma once
// Names each case of a parameterized test by its `name` member.

#include <gtest/gtest.h>

#include <string>

namespace engine::testsupport {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
        return test.param.name;
    }
};

}  // namespace engine::testsupport
