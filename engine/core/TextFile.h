#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// A file that could not be read whole. The reason does not name the file ("no such file", "is a
// folder", "holds more than 4194304 bytes"); callers put the path in front the way their messages go.
class TextFileError : public std::runtime_error {
public:
    enum class Kind { Missing, NotRegular, TooLarge, Unreadable };

    TextFileError(Kind kind, const std::string& reason);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The whole of a regular file of at most maxBytes. A pipe, device or folder is refused without
// waiting on it, and a file that grows past the cap while it is read is refused too.
std::string ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
