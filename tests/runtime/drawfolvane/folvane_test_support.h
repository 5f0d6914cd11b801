#pragma once
// Shared pieces of the free-curve tests.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "afx_qt.h"
#include "qovihost_standin.h"

namespace folvane_test {

// Every test starts and ends with a fresh stand-in host.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override { qovi::standin::reset(); }
    void TearDown() override { qovi::standin::reset(); }
};

inline std::string rectText(const CRect &r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

} // namespace folvane_test

inline void PrintTo(const CRect &r, std::ostream *os)
{
    *os << folvane_test::rectText(r);
}
