#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "tests/support/LaunchedGame.h"

namespace support {

// The launched game on its front end ("MainNew"), with ways to press what a player presses.
// Rewarded videos pay at once unless a test asks them to fail.
class FrontEnd : public LaunchedGame {
protected:
    void SetUp() override;
    void OpenFrontEnd();
    void VideosFail();

    // The object at a path under the front end's "Canvas", active or not; throws when missing.
    engine::GameObject& At(std::string_view path);
    bool Shown(std::string_view path) { return At(path).activeInHierarchy(); }
    // A click where the object is drawn: down, a frame, up, a frame.
    void Press(std::string_view path);
    void Key(std::string_view key);
};

}  // namespace support
