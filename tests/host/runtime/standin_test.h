#pragma once
// Every test starts and ends with a fresh stand-in host.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/host_string_form.h"
#include "common/le_bytes.h"
#include "qovihost_standin.h"

class StandinTest : public ::testing::Test {
protected:
    void SetUp() override { qovi::standin::reset(); }
    void TearDown() override { qovi::standin::reset(); }
};

inline std::vector<uint8_t> bytes_of(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    // Each int keeps only its low byte, so 256 becomes 0 and -1 becomes 255.
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}
