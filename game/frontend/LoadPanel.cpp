/*
 * Fills a progress bar and loads the front end, both timed by delayLoadPlayingScene but
 * separately: the timer set in Start loads the scene even without a slider.
 */
#include "game/frontend/LoadPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

void LoadPanel::Start() {
    Invoke("LoadFrontEnd", delayLoadPlayingScene, [] { engine::Engine::Current().LoadScene(kFrontEndSceneName); });
}

void LoadPanel::Update() {
    if (!loadSlider) return;
    // A delay of zero fills the bar in one step instead of dividing by zero.
    const float step = delayLoadPlayingScene > 0 ? engine::Time::DeltaTime() / delayLoadPlayingScene : 1;
    proValue = loadSlider->value() < 1 ? loadSlider->value() + step : 1;
    loadSlider->SetValue(proValue < 1 ? proValue : 1);
}

}  // namespace game
