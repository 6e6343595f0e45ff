/*
 * Sets up one lesson at the start of a ride outside battles: level 1 gets a lesson component on
 * the controls panel, wired to that panel's buttons, and level 2 gets a guide point on the ground
 * ahead. The place of that point is found by sampling the surface height from the spawn point
 * onwards.
 */
#include "game/flow/TutorialSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/controls/InputPanel.h"
#include "game/flow/GuidePoint.h"
#include "game/flow/LevelOneInputPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "game/track/hazards/SnowBall.h"

namespace game {

using G = GlobalValuesManager;

void TutorialSetup::Start() {
    if (G::isBattle) return;
    if (G::currentLevel == 1) TeachThrottle();
    if (G::currentLevel == 2) TeachTurn();
}

void TutorialSetup::TeachThrottle() {
    if (!inputPanel) return;
    auto& lesson = inputPanel->gameObject().AddComponent<LevelOneInputPanel>();
    lesson.BrakingBtn = inputPanel->BrakingBtnObj;
    lesson.RotatingCCWBtn = inputPanel->RotatingCCWBtnObj;
    lesson.RotatingCWBtn = inputPanel->RotatingCWBtnObj;
    lesson.NotwoBtn = inputPanel->No2BtnObj;
    lesson.GuidePanel = throttleGuide;
    if (auto* ball = engine::FindObjectOfType<SnowBall>(true)) {
        lesson.firstLevelSnowBall = ball;
        ball->GuidePanel = throttleGuide;
    }
}

float TutorialSetup::TurnLessonX(const LevelData& level) {
    // With the spawn at x = 10 the search runs from 25 to just under 210 in steps of 0.5. Heights
    // of 5.0 at x and 4.1 at x + 4 differ by 0.9, above kDrop, so that x is returned; a fall of
    // 0.7 is passed over. If nothing qualifies the answer is 50.
    for (float x = level.spawn.x + kSearchFrom; x < level.spawn.x + kSearchTo; x += kSearchStep) {
        if (SurfaceHeightAt(level, x) - SurfaceHeightAt(level, x + kLookAhead) > kDrop) return x;
    }
    return level.spawn.x + kFallback;
}

void TutorialSetup::TeachTurn() {
    auto* info = engine::FindObjectOfType<LevelInfo>();
    if (!info || !info->data) return;
    const float x = TurnLessonX(*info->data);
    engine::GameObject& point = engine::GameObject::Create("GuidePoint", &info->transform());
    // A local position under the LevelInfo object, since TurnLessonX answers in the level's own x.
    point.transform().SetLocalPosition({x, SurfaceHeightAt(*info->data, x), 0});
    point.AddComponent<GuidePoint>().GuidePanel = turnGuide;
}

}  // namespace game
