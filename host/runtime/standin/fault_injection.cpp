// FaultyBuffer: a byte source that faults at a chosen byte.
#include "fault_injection.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace qovi {
namespace standin {

FaultyBuffer::FaultyBuffer(std::vector<uint8_t> bytes, int64_t fault_at, Mode mode)
    : m_bytes(std::move(bytes)), m_fault_at(fault_at), m_mode(mode)
{
}

FaultyBuffer::~FaultyBuffer() = default;

bool FaultyBuffer::read(void *dst, int64_t n)
{
    if (n < 0 || (n > 0 && !dst))
        return false;
    // A read faults once its last byte would reach index m_fault_at; e.g. with fault_at 4 and pos
    // 2, n 2 reads bytes 2 and 3 and succeeds, while n 3 faults. A read of zero bytes never
    // faults.
    if (n > 0 && m_pos + n > m_fault_at) {
        ++m_faults;
        const std::string what = "injected fault at byte " + std::to_string(m_fault_at);
        if (m_mode == Mode::throw_block_error)
            throw Kv::utils::deserialize_block_error(what);
        if (m_mode == Mode::throw_runtime_error)
            throw std::runtime_error(what);
        // Fail mode consumes nothing: m_pos stays put, so a later, shorter read can still succeed.
        return false;
    }
    // Checked after the fault test, so a fault takes precedence over a read past the end.
    if (n > length() - m_pos)
        return false;
    if (n > 0)
        std::memcpy(dst, m_bytes.data() + m_pos, static_cast<size_t>(n));
    m_pos += n;
    return true;
}

int64_t FaultyBuffer::length() const
{
    return static_cast<int64_t>(m_bytes.size());
}
int64_t FaultyBuffer::position() const
{
    return m_pos;
}

} // namespace standin
} // namespace qovi
