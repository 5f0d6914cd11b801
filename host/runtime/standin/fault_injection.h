#pragma once
// Byte sources for tests of the stream readers.
#include <cstdint>
#include <vector>

#include "kv_utils.h"
#include "qovi_export.h"

namespace qovi {
namespace standin {

// An IBuffer over a byte vector that faults once a read would touch byte k:
// the read fails (false, nothing consumed), or throws
// Kv::utils::deserialize_block_error, or throws std::runtime_error. Reads that
// stay below byte k behave like a MemoryBuffer; every read touching byte k
// faults again.
class QOVI_HOST_API FaultyBuffer : public Kv::utils::IBuffer {
public:
    enum class Mode { fail_read, throw_block_error, throw_runtime_error };

    FaultyBuffer(std::vector<uint8_t> bytes, int64_t fault_at, Mode mode);
    ~FaultyBuffer() override;

    bool read(void *dst, int64_t n) override;
    int64_t length() const override;
    int64_t position() const override;
    // Reads that faulted so far.
    int faults() const { return m_faults; }

private:
    std::vector<uint8_t> m_bytes;
    int64_t m_fault_at;
    Mode m_mode;
    int64_t m_pos = 0;
    int m_faults = 0;
};

} // namespace standin
} // namespace qovi
