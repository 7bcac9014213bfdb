#pragma once

#include <unistd.h>

// An open file descriptor, closed when it goes out of scope unless released.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

    // Closes the descriptor now; returns close()'s result (0 when there was none).
    int reset(int fd = -1)
    {
        const int closed = m_fd >= 0 ? ::close(m_fd) : 0;
        m_fd = fd;
        return closed;
    }

private:
    int m_fd;
};
