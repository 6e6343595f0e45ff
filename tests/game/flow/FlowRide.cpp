/*
 * Drives a launched game the way a player would and reads back what it shows. RideLevel comes
 * first, since the flow and the Canvas objects are looked up in the ride scene. Input helpers feed
 * raw events and run frames between them, so the game handles each press through its own input
 * path.
 */
#include "tests/game/flow/FlowRide.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalValuesManager.h"
#include "services/core/QmCommon.h"

namespace support {

using G = game::GlobalValuesManager;

void FlowRide::SetUp() {
    // The base launch runs first, so these two settings have the last word over it.
    LaunchedGame::SetUp();
    services::QmCommon::openAd = false;
    G::isEnglish = true;
}

void FlowRide::VideosFail() {
    services::QmCommon::openAd = true;
    services::QmCommon::commonIsInit = false;  // the layer is not ready: every video fails
}

void FlowRide::RideLevel(int level) {
    // Cleared before the load, so that the ride already starts without the lessons.
    G::firstTimePlayLevelOne = false;
    G::firstTimePlayLevelTwo = false;
    Ride(level);
    Frame();
}

game::UIManager& FlowRide::Flow() {
    game::UIManager* flow = game::UIManager::Current();
    if (!flow) throw std::runtime_error("no flow controller in the ride scene");
    return *flow;
}

engine::GameObject& FlowRide::Screen(std::string_view path) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::Transform* found = canvas ? canvas->transform().Find(path) : nullptr;
    // A missing Canvas ends here too, as an exception rather than a null dereference in the test.
    if (!found) throw std::runtime_error("no Canvas/" + std::string(path));
    return found->gameObject();
}

void FlowRide::Press(std::string_view path) {
    // Read once, before the press: the release lands on the same point even if the frame between
    // moves or hides the object.
    const engine::Vec2 at = Screen(path).GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    engine.input().OnPointerDown(engine::InputState::kMousePointerId, at);
    Frame();
    engine.input().OnPointerUp(engine::InputState::kMousePointerId, at);
    Frame();
}

std::string FlowRide::PopUpText(std::string_view name) {
    engine::GameObject& popUp = Screen(name);
    if (!popUp.activeSelf()) return "";
    return popUp.GetComponentInChildren<engine::ui::Text>(true)->text;
}

int FlowRide::Lines(const engine::LogCapture& log, std::string_view text) const {
    int n = 0;
    // Whole messages are compared, so a line that merely contains the text adds 0.
    for (const auto& record : log.Records()) n += record.message == text;
    return n;
}

void FlowRide::Tap(const std::string& key) {
    engine.input().OnKeyEvent(key, true);
    Frame();
    engine.input().OnKeyEvent(key, false);
    Frame();
}

void FlowRide::Pad(const std::string& button) {
    // Every call reports controller 0 as connected before its button, so a test needs no setup of
    // its own.
    engine.input().controllers().OnConnected(0);
    engine.input().controllers().OnButton(0, button, true);
    Frame();
    engine.input().controllers().OnButton(0, button, false);
    Frame();
}

}  // namespace support
