/*
 * Drives the front end through the engine's input, with a frame after each press and release so
 * the game can react. Objects are found by path at the moment of use, so nothing is kept across
 * scene loads.
 */
#include "tests/game/frontend/FrontEndFixture.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GlobalValuesManager.h"
#include "services/core/QmCommon.h"

namespace support {

void FrontEnd::SetUp() {
    LaunchedGame::SetUp();
    services::QmCommon::openAd = false;
    game::GlobalValuesManager::isEnglish = true;
}

void FrontEnd::OpenFrontEnd() {
    engine.LoadScene("MainNew");
    Frame();
    Frame();
}

// Ads are switched on while the service counts as not initialised, and a video asked for in that
// state fails.
void FrontEnd::VideosFail() {
    services::QmCommon::openAd = true;
    services::QmCommon::commonIsInit = false;
}

engine::GameObject& FrontEnd::At(std::string_view path) {
    for (engine::ui::RectTransform* box : engine::FindObjectsOfType<engine::ui::RectTransform>(true)) {
        // More than one object may be called "Canvas", so one without the path is passed over.
        if (box->gameObject().name() != "Canvas") continue;
        if (engine::Transform* found = box->transform().Find(path)) return found->gameObject();
    }
    throw std::runtime_error("no Canvas/" + std::string(path));
}

void FrontEnd::Press(std::string_view path) {
    // Worked out once, so the release lands on the same point even if the object moves meanwhile.
    const engine::Vec2 at = At(path).GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    engine.input().OnPointerDown(engine::InputState::kMousePointerId, at);
    Frame();
    engine.input().OnPointerUp(engine::InputState::kMousePointerId, at);
    Frame();
}

void FrontEnd::Key(std::string_view key) {
    engine.input().OnKeyEvent(key, true);
    Frame();
    engine.input().OnKeyEvent(key, false);
    Frame();
}

}  // namespace support
