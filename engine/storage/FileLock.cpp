/*
 * Takes a non-blocking flock on a lock file and leaves this process's id in it, which a refused
 * caller reads back through the same descriptor. Closing that descriptor in the destructor
 * releases the lock.
 */
#include "engine/storage/FileLock.h"

#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

std::optional<pid_t> ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return std::nullopt;
    pid_t pid = 0;
    auto [end, error] = std::from_chars(text, text + got, pid);
    if (error != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Acquire(const std::filesystem::path& lockFile, Refused* refused) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot create " + lockFile.string());
    // Owned from here on, so the early return and the throw below both close the descriptor.
    std::unique_ptr<FileLock> lock(new FileLock(fd));
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            if (refused) refused->holder = ReadHolder(fd);
            return nullptr;
        }
        throw std::system_error(errno, std::generic_category(), "cannot lock " + lockFile.string());
    }
    // Best effort: the lock holds whether or not the note is written.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first: writing "678" over a longer "12345" would otherwise leave stray digits after
    // the new line.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return lock;
}

FileLock::~FileLock() { ::close(fd_); }

}  // namespace engine
