/*
 * Hides the other controls while the throttle lesson is due, then polls the guide panel and brings
 * them back once it is inactive. teaching_ is set only after the hiding, so on other rides Update
 * leaves the buttons alone.
 */
#include "game/flow/LevelOneInputPanel.h"

#include "engine/core/GameObject.h"
#include "game/replay/RideWatch.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "game/track/hazards/SnowBall.h"

namespace game {

using G = GlobalValuesManager;

void LevelOneInputPanel::Start() {
    if (!RideWatch::LessonsDue().throttle) return;
    for (const auto& button : {BrakingBtn, RotatingCCWBtn, RotatingCWBtn, NotwoBtn}) SetShown(button, false);
    SetShown(GuidePanel, true);
    G::firstTimePlayLevelOne = false;
    if (firstLevelSnowBall) firstLevelSnowBall->isFirstLevel = true;
    teaching_ = true;
}

void LevelOneInputPanel::Update() {
    // A missing panel counts as closed, so the controls can't stay hidden for want of one.
    if (!teaching_ || (GuidePanel && GuidePanel->activeSelf())) return;
    teaching_ = false;
    SetShown(BrakingBtn, true);
    SetShown(NotwoBtn, true);
    // On level 1 the two rotate buttons return only with isShowLevelOneRotateBtn set.
    const bool rotate = G::currentLevel != 1 || G::isShowLevelOneRotateBtn;
    SetShown(RotatingCCWBtn, rotate);
    SetShown(RotatingCWBtn, rotate);
}

}  // namespace game
