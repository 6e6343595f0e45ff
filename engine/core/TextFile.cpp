/*
 * Reads a whole regular file into a string under a size cap, through POSIX calls. The file is
 * opened first and then examined through its descriptor, so the checks and the reads concern the
 * same file even if the path is replaced meanwhile. Failures of these steps leave as a
 * TextFileError whose kind tells callers what went wrong.
 */
#include "engine/core/TextFile.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::size_t kReadChunk = std::size_t{64} * 1024;  // bytes per read call

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

// Owns the descriptor, so each throw in ReadTextFile still closes it. Copying is disabled because
// two owners would close it twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

TextFileError::TextFileError(Kind kind, const std::string& reason) : std::runtime_error(reason), kind_(kind) {}

std::string ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes) {
    using Kind = TextFileError::Kind;
    // Non-blocking, so that opening a pipe with no writer returns at once instead of waiting for one.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // Saved at once, since later library calls may overwrite errno.
        const int error = errno;
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        if (error == ENOENT || error == ENOTDIR) throw TextFileError(Kind::Missing, "no such file");
        throw TextFileError(Kind::Unreadable, std::string("cannot be opened: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        throw TextFileError(Kind::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) throw TextFileError(Kind::NotRegular, KindOf(info.st_mode));
    const auto tooLarge = [&] {
        return TextFileError(Kind::TooLarge, "holds more than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) throw tooLarge();

    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the call before any data arrived; reading again loses nothing.
            if (errno == EINTR) continue;
            throw TextFileError(Kind::Unreadable, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (got == 0) break;
        // Checked before appending, so text never exceeds the cap: with a cap of 100 and 90 bytes
        // held, a read of 20 is refused.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) throw tooLarge();
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace engine
