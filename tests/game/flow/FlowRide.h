#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/flow/UIManager.h"
#include "tests/support/LaunchedGame.h"

namespace support {

// A launched game riding a level of the "Game" scene with its flow and screens, and ways to press
// what the player presses. Rewarded videos pay at once (the services layer switched off, as a
// build without ads has it) unless a test asks them to fail (the layer on but not ready).
class FlowRide : public LaunchedGame {
protected:
    void SetUp() override;

    // Loads the level (with the lessons of levels 1 and 2 already taken) and runs its first frame.
    void RideLevel(int level);
    void VideosFail();

    game::UIManager& Flow();
    // The object at a path under "Canvas", active or not; fails the test when it is missing.
    engine::GameObject& Screen(std::string_view path);
    bool Shown(std::string_view path) { return Screen(path).activeInHierarchy(); }
    // A click where the object is drawn: down, a frame, up, a frame.
    void Press(std::string_view path);
    // A key or a controller button pressed for a frame and let go the next.
    void Tap(const std::string& key);
    void Pad(const std::string& button);
    // The text of a message pop-up while it is up, else empty.
    std::string PopUpText(std::string_view name);
    // How many log lines are exactly this text.
    int Lines(const engine::LogCapture& log, std::string_view text) const;
};

}  // namespace support
