#pragma once

#include <sys/types.h>

namespace support {

// A forked child process, killed and reaped however the test ends.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void Kill() const;
    // Waits for it to end; its status as waitpid gives it.
    int Wait();

private:
    pid_t pid_;
};

}  // namespace support
