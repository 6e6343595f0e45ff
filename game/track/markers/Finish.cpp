#include "game/track/markers/Finish.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/frontend/FireworksMgr.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/BattleLossScreen.h"
#include "game/track/markers/RaceRanking.h"
#include "game/track/markers/TrackTriggerBox.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using engine::Log;
using G = GlobalValuesManager;

void Finish::Awake() { ShapeStandingTrigger(gameObject(), {kWidth, height}); }

// Looked up when needed: the ranking, the loss screen and the fireworks are set up by others,
// after the track.
RaceRanking* Finish::Ranking() {
    if (!rankMgr) rankMgr = engine::FindObjectOfType<RaceRanking>(true);
    return rankMgr.Get();
}

void Finish::LetOffFireworks() {
    if (hasFire) return;
    hasFire = true;
    if (!fireworksMgr) {
        if (engine::Transform* child = transform().Find("Fireworks"))
            fireworksMgr = child->gameObject().GetComponent<FireworksMgr>();
    }
    if (fireworksMgr) fireworksMgr->LetOffFireworks();
}

void Finish::FreezeRankLine(std::string_view key) {
    if (RaceRanking* ranking = Ranking()) {
        ranking->RemoverankDicKey(key);
        ++ranking->textIndex;
    }
}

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
        if (!hasStopAiEngineSound) {
            if (RaceRanking* ranking = Ranking()) ranking->MuteEngineSounds();
            hasStopAiEngineSound = true;
        }
        LetOffFireworks();
        // The wheels and the frame touch in the same moment: the player is ranked once.
        if (Ranked(kPlayerKey)) return;
        if (finalRankList.size() >= kWinningPlaces) {
            finalRankList.emplace_back(kPlayerKey);
            if (!failPanel) failPanel = engine::FindObjectOfType<BattleLossScreen>(true);
            if (failPanel) failPanel->Show(false);
        } else {
            G::isFinish = true;
            finalRankList.emplace_back(kPlayerKey);
        }
        FreezeRankLine(kPlayerKey);
    } else {
        G::isFinish = true;
        G::isCanSpawnSnowBall = false;
    }
    Log::Info(Log::Cat("剩余时间:", G::remainTime));
}

void Finish::OpponentReached(engine::Collider2D& other) {
    LetOffFireworks();
    // The frame colliders sit on "Bike" one level below the unit's root and the rider's deeper:
    // the root is the object carrying the rider unit, however deep the collider is.
    BikeAndCharacter* unit = other.gameObject().GetComponentInParent<BikeAndCharacter>();
    if (!unit) return;
    const std::string& name = unit->gameObject().name();
    if (riders::IsOpponentName(name)) {
        if (Ranked(name)) return;
        finalRankList.push_back(name);
        enemyName = name;
        FreezeRankLine(name);
    }
    enemyBikeAndCharacter = unit;
    unit->isStop = true;
}

}  // namespace game
