/*
 * Checks the track, draws the opponents' skins, sets the static battle flags and then loads the
 * ride scene. The check comes first, so a refused track leaves skins, flags and scene as they
 * were.
 */
#include "game/battle/BattleStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/OpponentSkins.h"
#include "game/state/GameRoot.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"

namespace game {

using engine::Log;
using G = GlobalValuesManager;

void EnterBattleMode() {
    G::isBattle = true;
    G::showChallengeInGame = 0;
    G::isOverPanelShow = G::isSpeedUp = G::isCanSpawnSnowBall = G::isGameOver = G::isFinish = false;
}

bool StartBattleTrack(int track) {
    // Without a catalogue the count is 0, and the range test below then refuses every index.
    const int tracks = G::levelConfig ? G::levelConfig->GetLevelCount() : 0;
    if (track < 0 || track >= tracks) {
        Log::Error(Log::Cat("battle: no track ", track, " (the catalogue holds 0..", tracks - 1, ")"));
        return false;
    }
    DrawOpponentSkins(kMatchPanelDraw, G::choseBike);
    EnterBattleMode();
    GameRoot::requestedTrack = track;
    engine::Engine::Current().LoadScene("Game");
    return true;
}

}  // namespace game
