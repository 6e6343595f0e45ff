/*
 * Steps the shared G::currentAILevel round the catalogue and copies it to the label every frame,
 * so changes made elsewhere show too. Start hides the whole object unless the test switch is on,
 * and a missing G::instance counts as off.
 */
#include "game/battle/LevelAiTest.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"

namespace game {

using G = GlobalValuesManager;

namespace {

int TrackCount() { return G::levelConfig ? G::levelConfig->GetLevelCount() : 0; }

}  // namespace

void LevelAiTest::Start() {
    if (!label) label = gameObject().GetComponent<engine::ui::Text>();
    if (!G::instance || !G::instance->isTestAi) gameObject().SetActive(false);
}

void LevelAiTest::Update() {
    if (label) label->text = std::to_string(G::currentAILevel);
}

void LevelAiTest::AddLevel() {
    G::currentAILevel += 1;
    // Past the last track it wraps to the first: with 10 tracks, 9 steps to 10 and becomes 0.
    if (G::currentAILevel >= TrackCount()) G::currentAILevel = 0;
}

void LevelAiTest::SubLevel() {
    G::currentAILevel -= 1;
    if (G::currentAILevel < 0) G::currentAILevel = TrackCount() - 1;
}

}  // namespace game
