/*
 * Kills and reaps a forked child, and forgets its pid once it is reaped so that the destructor
 * leaves it alone.
 */
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>

#include <sys/wait.h>

namespace support {

Child::~Child() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
}

void Child::Kill() const { ::kill(pid_, SIGKILL); }

int Child::Wait() {
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is taken up again.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
}

}  // namespace support
