/*
 * Owns one POSIX file descriptor and closes it on destruction, reset, or move-assignment over it.
 * Copying is deleted, so each descriptor has a single owner that closes it. Moving hands the
 * descriptor on and leaves -1 in the source.
 */
#pragma once
// An owned file descriptor, closed when it goes out of scope.
#include <unistd.h>
#include <utility>

namespace torbel_fd {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    UniqueFd(UniqueFd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        // The self-check keeps x = std::move(x) from closing the descriptor it keeps.
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    ~UniqueFd() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

} // namespace torbel_fd
