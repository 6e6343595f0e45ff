#pragma once

#include <string>

#include <sys/types.h>

namespace support {

// A virtual X server (Xvfb) on a display number nobody uses; stopped when this goes. The server
// picks the number itself (-displayfd), so tests running side by side never race for one.
class VirtualDisplay {
public:
    // Whether Xvfb is on the path (Debian package xvfb).
    static bool Installed();

    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return pid_ > 0 && number_ >= 0; }
    // ":<number>", for DISPLAY.
    std::string name() const { return ":" + std::to_string(number_); }

private:
    int number_ = -1;
    pid_t pid_ = -1;
};

}  // namespace support
