/*
 * Runs the countdown before a battle. Start looks up the opponents and launches a coroutine, which
 * swaps one picture for the next after each wait. Only after the last wait does it set isStart and
 * enable the opponents that were found.
 */
#include "game/battle/StartPanel.h"

#include "engine/core/GameObject.h"
#include "game/audio/MusicManager.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/EnemyControl.h"

namespace game {

namespace {

void Show(engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The opponents come with the track, after the interface: they are looked up at the start.
void StartPanel::Start() {
    for (std::size_t i = 0; i < kOpponentKeys.size(); ++i) {
        engine::GameObject* opponent = engine::GameObject::Find(kOpponentKeys[i]);
        // An opponent not in the scene leaves an empty slot, which Countdown skips when it enables
        // them.
        enemyControlList[i] = opponent ? opponent->GetComponent<EnemyControl>() : nullptr;
    }
    isStart = false;
    StartCoroutine(Countdown());
}

engine::Routine StartPanel::Countdown() {
    if (MusicManager* audio = MusicManager::instance) audio->PlaySound(MusicManager::kCountdown, false, 1);
    co_await engine::WaitForSeconds(kStepSeconds);
    // Nothing here shows image3 or imageMask, so both must already be visible when the countdown
    // begins.
    Show(image3, false);
    Show(image2, true);
    co_await engine::WaitForSeconds(kStepSeconds);
    Show(image2, false);
    Show(image1, true);
    co_await engine::WaitForSeconds(kStepSeconds);
    Show(image1, false);
    Show(imageGo, true);
    co_await engine::WaitForSeconds(kStepSeconds);
    Show(imageGo, false);
    Show(imageMask, false);
    isStart = true;
    if (MusicManager* audio = MusicManager::instance) audio->MuteEngineSoundBeforeStart();
    for (auto& control : enemyControlList)
        if (control) control->SetEnabled(true);
}

}  // namespace game
