/*
 * Maps the battle count to a reported level: with 100 levels, 99 gives 100 and 100 gives 20001; no
 * levelConfig counts as zero levels.
 */
#include "game/battle/BattleReports.h"

#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"

namespace game {

namespace {
constexpr int kBattlesPastCatalogue = 20001;
}

int BattleAnalyticsLevel() {
    using G = GlobalValuesManager;
    const int levels = G::levelConfig ? G::levelConfig->GetLevelCount() : 0;
    return G::AiLevelCount < levels ? G::AiLevelCount + 1 : G::AiLevelCount - levels + kBattlesPastCatalogue;
}

}  // namespace game
