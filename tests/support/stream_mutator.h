/*
 * Mutate applies one to three random edits to its own copy of the stream, each made by Step at a
 * random offset. Every draw comes from one mt19937, so the same seed and the same sequence of
 * calls, including calls to Offset, always give the same mutations.
 */
#pragma once
// A fixed-seed mutator of property streams for the plug-ins' tests: bit
// flips, boundary values in counts and numbers, bytes inserted, removed or
// repeated.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace stream_mutation {

class Mutator {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    std::vector<uint8_t> Mutate(std::vector<uint8_t> s)
    {
        const int steps = Pick(1, 3);
        for (int i = 0; i < steps; ++i)
            Step(s);
        return s;
    }

    // An offset from 0 to size inclusive, so size itself means just past the last byte.
    size_t Offset(size_t size) { return static_cast<size_t>(Pick(0, static_cast<int>(size))); }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void Step(std::vector<uint8_t> &s)
    {
        // An empty stream gains one random byte, because the offset below needs an existing byte
        // to index.
        if (s.empty()) {
            s.push_back(static_cast<uint8_t>(Pick(0, 255)));
            return;
        }
        const size_t at = Offset(s.size() - 1);
        switch (Pick(0, 5)) {
        case 0: s[at] ^= static_cast<uint8_t>(1u << Pick(0, 7)); break;
        case 1: {
            static const uint8_t kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
            s[at] = kBytes[Pick(0, 5)];
            break;
        }
        case 2: {
            // A count, id or size at a boundary: most fields are int32.
            const int32_t values[] = {0,
                                      1,
                                      -1,
                                      INT_MAX,
                                      INT_MIN,
                                      0x10000,
                                      static_cast<int32_t>(s.size()),
                                      static_cast<int32_t>(s.size() - at)};
            // The value is written little-endian and cut off at the end: with size 10 and offset
            // 8, only the two low bytes land.
            const uint32_t v = static_cast<uint32_t>(values[Pick(0, 7)]);
            for (size_t k = 0; k < 4 && at + k < s.size(); ++k)
                s[at + k] = static_cast<uint8_t>(v >> (8 * k));
            break;
        }
        case 3: {
            const int n = Pick(1, 16);
            for (int k = 0; k < n; ++k)
                s.insert(s.begin() + at, static_cast<uint8_t>(Pick(0, 255)));
            break;
        }
        // Erases up to 64 bytes, clipped at the end. This may leave the stream empty, which the
        // next step handles.
        case 4: s.erase(s.begin() + at, s.begin() + std::min(s.size(), at + Pick(1, 64))); break;
        default: {
            const size_t end = std::min(s.size(), at + Pick(1, 64));
            const std::vector<uint8_t> chunk(s.begin() + at, s.begin() + end);
            // The copied chunk lands at any offset from the start to just past the end.
            s.insert(s.begin() + Offset(s.size()), chunk.begin(), chunk.end());
            break;
        }
        }
    }

    std::mt19937 m_random;
};

} // namespace stream_mutation
