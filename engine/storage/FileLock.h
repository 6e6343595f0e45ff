#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <sys/types.h>

namespace engine {

// An exclusive lock on a file for as long as the holder lives, so that two processes never write
// one profile at once. It is an advisory lock (flock) on a file of its own beside what it guards; the
// system drops it when the process ends, however it ends. The holder's process id is written in the
// file, for the message of whoever tries next.
class FileLock {
public:
    struct Refused {
        std::optional<pid_t> holder;  // none when the file does not say
    };

    // The lock, or Refused when another open holds it (another process, or this one opening twice).
    // Throws std::system_error when the lock file cannot be made or locked.
    static std::unique_ptr<FileLock> Acquire(const std::filesystem::path& lockFile, Refused* refused);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
