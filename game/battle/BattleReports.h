#pragma once

namespace game {

// The level number battle results carry: the battle count within the catalogue, past it counted
// from 20001.
int BattleAnalyticsLevel();

}  // namespace game
