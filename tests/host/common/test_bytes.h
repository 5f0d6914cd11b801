#pragma once
// Helpers of the host/common tests: byte vectors written in the tests and a
// readable dump when a comparison fails.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace qovi_common_test {

inline std::vector<uint8_t> bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

inline std::vector<uint8_t> bytes_of(const std::string &s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

inline std::string hex(const std::vector<uint8_t> &data)
{
    std::string out;
    char buf[4];
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", data[i]);
        if (i)
            out += ' ';
        out += buf;
    }
    return out;
}

// Deterministic generator (the same numbers on every compiler and platform).
class Lcg {
public:
    explicit Lcg(uint64_t seed) : m_state(seed) {}
    uint32_t next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(m_state >> 33);
    }
    uint8_t byte() { return static_cast<uint8_t>(next() & 0xFFu); }

private:
    uint64_t m_state;
};

} // namespace qovi_common_test

#define EXPECT_BYTES(expected, actual) EXPECT_EQ(qovi_common_test::hex(expected), qovi_common_test::hex(actual))
