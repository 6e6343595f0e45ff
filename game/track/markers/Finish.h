#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/track/markers/TrackTriggerBox.h"

namespace game {

class BattleLossScreen;
class BikeAndCharacter;
class FireworksMgr;
class RaceRanking;

// The finish line, the object "FInish". In a normal level the player's touch wins the ride; in a
// battle it records the order in which the player and the four opponents first touch it, and the
// player wins with one of the first three places.
class Finish : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "FInish";
    static constexpr std::string_view kPlayerKey = "Player";
    static constexpr float kWidth = 2;  // m, of the trigger
    static constexpr std::size_t kWinningPlaces = 3;

    // The trigger stands on the ground at the object's origin, `triggerHeight` metres tall.
    explicit Finish(float triggerHeight = kTrackTriggerHeightDefault) : height(triggerHeight) {}

    const float height;

    std::vector<std::string> finalRankList;
    std::string enemyName;
    engine::Handle<BikeAndCharacter> enemyBikeAndCharacter;
    engine::Handle<RaceRanking> rankMgr;
    engine::Handle<BattleLossScreen> failPanel;
    engine::Handle<FireworksMgr> fireworksMgr;
    bool hasFire = false;
    bool hasStopAiEngineSound = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    void PlayerReached();
    void OpponentReached(engine::Collider2D& other);
    bool Ranked(std::string_view key) const;
    RaceRanking* Ranking();
    void LetOffFireworks();
    void FreezeRankLine(std::string_view key);
};

}  // namespace game
