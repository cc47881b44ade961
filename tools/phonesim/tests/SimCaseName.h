// Test names for parameter tables: the case's name with everything but letters and digits made
// an underscore, so ctest lists "Sim/CommandTable.AnswersExactly/pb_read" and not a number.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

template <class Case> std::string SimCaseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}
