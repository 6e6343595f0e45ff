#pragma once

namespace game {

// Battle mode's one way in for the menus and the command line: rides battle track `track` (a
// catalogue index) in the ride scene, the four opponents in their drawn skins. Returns false, and
// logs why, for a track the catalogue does not hold.
bool StartBattleTrack(int track);

// What every way into a battle sets before the ride scene loads.
void EnterBattleMode();

}  // namespace game
