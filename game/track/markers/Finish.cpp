#include "game/track/markers/Finish.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/TrackTriggerBox.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using engine::Log;
using G = GlobalValuesManager;

void Finish::Awake() { ShapeStandingTrigger(gameObject(), {kWidth, height}); }

bool Finish::Ranked(std::string_view key) const {
    return std::find(finalRankList.begin(), finalRankList.end(), key) != finalRankList.end();
}

void Finish::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() == kPlayerLayer) {
        Log::Info("Finish");
        if (!G::isGameOver && !G::isOverPanelShow) PlayerReached();
    }
    if (G::isBattle && other.layer() == kEnemyLayer && !G::isGameOver) OpponentReached(other);
}

void Finish::PlayerReached() {
    Log::Info("Finish");
    if (G::isBattle) {
        // With the ranking: RankMgr.MuteEngineSounds() the first time.
        hasStopAiEngineSound = true;
        // With the fireworks: FireworksMgr.LetOffFireworks() the first time.
        hasFire = true;
        // The wheels and the frame touch in the same moment: the player is ranked once.
        if (Ranked(kPlayerKey)) return;
        if (finalRankList.size() >= kWinningPlaces) {
            finalRankList.emplace_back(kPlayerKey);
            // With the result screens: FailPanel.Show(false), a lost race with a rank.
        } else {
            G::isFinish = true;
            finalRankList.emplace_back(kPlayerKey);
        }
        // With the ranking: RankMgr.RemoverankDicKey("Player") and ++RankMgr.textIndex.
    } else {
        G::isFinish = true;
        G::isCanSpawnSnowBall = false;
    }
    Log::Info(Log::Cat("剩余时间:", G::remainTime));
}

void Finish::OpponentReached(engine::Collider2D& other) {
    hasFire = true;
    // The frame colliders sit on "Bike" one level below the unit's root and the rider's deeper:
    // the root is the object carrying the rider unit, however deep the collider is.
    BikeAndCharacter* unit = other.gameObject().GetComponentInParent<BikeAndCharacter>();
    if (!unit) return;
    const std::string& name = unit->gameObject().name();
    if (riders::IsOpponentName(name)) {
        if (Ranked(name)) return;
        finalRankList.push_back(name);
        enemyName = name;
        // With the ranking: RankMgr.RemoverankDicKey(name) and ++RankMgr.textIndex.
    }
    enemyBikeAndCharacter = unit;
    unit->isStop = true;
}

}  // namespace game
