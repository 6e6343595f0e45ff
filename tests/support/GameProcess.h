#pragma once

#include <filesystem>
#include <string>

namespace support {

// The game program built beside the tests.
std::filesystem::path GameProgram();

struct GameRun {
    int exitCode = -1;  // -1 when the program did not exit by itself
    std::string out;    // what it wrote to standard output
};

// Runs the game with the arguments (passed to the shell as written) after an optional
// environment prefix ("env A=1"), and waits for it. Its error output goes to errFile, or nowhere.
GameRun RunGame(const std::string& args, const std::string& environment = {},
                const std::filesystem::path& errFile = {});

}  // namespace support
