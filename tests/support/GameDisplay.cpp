/*
 * Brings up a virtual X server, points the environment at it and opens the game's window system
 * there, stopping at the first step that fails and keeping the reason in problem_.
 */
#include "tests/support/GameDisplay.h"

#include <optional>

#include "app/WindowApp.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/VirtualDisplay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace support {

// Members are destroyed in reverse order, so the environment is put back before the X server's
// object goes.
struct GameDisplay::Parts {
    VirtualDisplay display;
    std::optional<ScopedEnv> onDisplay, noWayland;
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler systemLibraries;
#endif
    bool open = false;
};

bool GameDisplay::Installed() { return VirtualDisplay::Installed(); }

GameDisplay::GameDisplay() {
    if (!Installed()) {
        problem_ = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    parts_ = std::make_unique<Parts>();
    if (!parts_->display.ready()) {
        problem_ = "Xvfb did not start on " + parts_->display.name();
        return;
    }
    parts_->onDisplay.emplace("DISPLAY", parts_->display.name().c_str());
    parts_->noWayland.emplace("WAYLAND_DISPLAY", nullptr);
    parts_->open = app::OpenDisplay();
    if (!parts_->open) problem_ = "the game's window system did not open on " + parts_->display.name();
}

GameDisplay::~GameDisplay() {
    // Runs before parts_ is destroyed, so the window system closes while its X server is still
    // there. parts_ is null when Xvfb was not installed.
    if (parts_ && parts_->open) app::CloseDisplay();
}

}  // namespace support
