#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A battle's own interface on the ride canvas ("Canvas", with its "InputPanel" built): the
// countdown "StartPanel" over everything, the rank board "RankBG" with five rank lines and the
// progress bar "Schedule" with a marker per rider on the controls panel, and the ranking
// "RangMgr" at the scene's root. The controls are tied to the countdown.
void BuildBattleHud(engine::GameObject& canvas);

}  // namespace game
