/*
 * Runs the game through the shell and gathers its standard output and exit code.
 */
#include "tests/support/GameProcess.h"

#include <cstdio>

#include <sys/wait.h>

namespace support {

std::filesystem::path GameProgram() { return std::filesystem::path(NITRO_TEST_BINARY_DIR) / "nitroridge"; }

GameRun RunGame(const std::string& args, const std::string& environment, const std::filesystem::path& errFile) {
    // With "env A=1" and the argument x this makes "env A=1 <folder>/nitroridge x 2>/dev/null".
    // popen reads standard output only, so error output needs its own redirection.
    const std::string command = environment + (environment.empty() ? "" : " ") + GameProgram().string() + " " + args +
                                " 2>" + (errFile.empty() ? std::string("/dev/null") : errFile.string());
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    // Called once the output has been read to its end, so the game is never left blocked on a full
    // pipe.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace support
