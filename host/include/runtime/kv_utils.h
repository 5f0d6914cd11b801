#pragma once
// Kv::utils: byte sources, the memory buffer, the host string and its stream error.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "qovi_export.h"

namespace Kv {
namespace utils {

// Thrown by host readers when a stored block is malformed; passes through every reader.
class QOVI_HOST_API deserialize_block_error : public std::runtime_error {
public:
    explicit deserialize_block_error(const std::string &what);
    ~deserialize_block_error() override;
};

class QOVI_HOST_API IBuffer {
public:
    virtual ~IBuffer();
    // Copies n bytes to dst; false, and nothing consumed, when fewer than n remain.
    virtual bool read(void *dst, int64_t n) = 0;
    virtual int64_t length() const = 0;
    virtual int64_t position() const = 0;
};

class QOVI_HOST_API MemoryBuffer : public IBuffer {
public:
    MemoryBuffer() = default;
    explicit MemoryBuffer(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    // Replaces the content with the next n bytes of source and rewinds. n = 0
    // gives an empty buffer. False, content unchanged, for a null source, a
    // negative n, or more bytes than the source has left (checked before any
    // allocation); exceptions of the source pass through.
    bool from(IBuffer *source, int64_t n);
    const uint8_t *data() const { return m_bytes.data(); }
    int64_t length() const override { return static_cast<int64_t>(m_bytes.size()); }
    // Cuts or zero-extends the content to n bytes (a negative n gives 0).
    void set_length(int64_t n);
    bool read(void *dst, int64_t n) override;
    int64_t position() const override { return m_pos; }
    void rewind() { m_pos = 0; }

private:
    std::vector<uint8_t> m_bytes;
    int64_t m_pos = 0;
};

// Host string: UTF-8 bytes.
class QOVI_HOST_API String {
public:
    String() = default;
    String(const char *s) : m_s(s ? s : "") {}
    String(std::string s) : m_s(std::move(s)) {}

    const char *c_str() const { return m_s.c_str(); }
    const std::string &str() const { return m_s; }
    size_t length() const { return m_s.size(); }
    bool empty() const { return m_s.empty(); }
    bool operator==(const String &o) const { return m_s == o.m_s; }
    bool operator!=(const String &o) const { return m_s != o.m_s; }
    String &operator+=(const String &o)
    {
        m_s += o.m_s;
        return *this;
    }

    static String format(const char *format, ...) __attribute__((format(printf, 1, 2)));
    String &trim_left();
    String &trim_right();

    // Host stream form: int32 byte count, then UTF-8 (see host/common/host_string_form.h).
    // False for a null source, a short count, or a count larger than the bytes
    // left (then only the count is consumed and the string is unchanged).
    // Throws deserialize_block_error for a negative count, which no writer makes.
    bool deserialize(IBuffer *source);

private:
    std::string m_s;
};

template <class T, bool Flag>
struct __SerializeHelper;

} // namespace utils
} // namespace Kv
