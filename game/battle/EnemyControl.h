#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/controls/BikeRider.h"
#include "game/controls/HumanReaction.h"

namespace game {

class Bike;
class BikeAndCharacter;

// Drives one opponent between the countdown and the finish. A rider of its own rides the bike on
// the autopilot's brain (a hard opponent with quick hands, an easy one with a casual rider's, each
// seeded apart); the race's rules decide when it may open the throttle: a staggered start (3 s,
// then a short pause), coasting while well ahead of a player who holds the throttle, and, unless
// hard, one 3-s stop past x 450. An opponent that makes no progress for 10 s while it may drive
// (wedged under a ledge, stood on its head) is put back at its revive point, so that every race
// ends. Disabled until the countdown ends.
class EnemyControl : public engine::Component {
public:
    static constexpr float kFullThrottleSeconds = 3;  // s before the first pause
    static constexpr float kFirstPauseMin = 0.3f;     // s, RdomOne's range
    static constexpr float kFirstPauseMax = 1;
    static constexpr float kCoastLeadMin = 20;  // m ahead of the player, exclusive
    static constexpr float kCoastLeadMax = 100;
    static constexpr float kStopX = 450;        // m: the easy opponents' stop
    static constexpr float kStopSeconds = 3;    // s of game time
    static constexpr float kStuckSeconds = 10;  // s driving without progress
    static constexpr float kStuckProgress = 1;  // m of x that counts as progress
    // The riders' hands: a hard opponent reacts about as fast as a quick player, an easy one like
    // a casual one.
    static constexpr HumanReaction::Settings kHardHands{0.08f, 0.05f, 0.5f, 0.5f, 0.05f};
    static constexpr HumanReaction::Settings kEasyHands{};
    // Four riders thinking every frame cost a third of a battle's step. They think less often than
    // their hands react (0.08 s at the quickest), and plan their speed less often still: planning
    // more rarely than this left more of them wedged.
    static constexpr float kThinkSeconds = 0.06f;
    static constexpr float kPlanSeconds = 0.3f;

    engine::Handle<BikeAndCharacter> enemyBikeAndCharacter;
    engine::Handle<game::Bike> selfTrans;    // the opponent's bike
    engine::Handle<game::Bike> playerTrans;  // the player's bike
    float RdomOne = 0;
    bool isHard = true;
    bool hasStopSecond = false;
    bool startJudeg = false;
    float timerCounter = 0;
    int stuckRevives = 0;  // how often the stuck mend put it back

    // Whether an opponent at `self` lets the throttle go: 20 to 100 m (exclusive) ahead of a player
    // at `player` who holds the throttle.
    static bool Coasts(engine::Vec3 self, engine::Vec3 player, bool playerSpeedingUp);

    // Whether a rider of its own rides it (none until it is let go on a loaded track).
    const BikeRider* rider() const { return rider_ ? &*rider_ : nullptr; }

    void JingYongHard();
    void JiHuo();
    void DecreaseSpeed();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool Bind();
    bool TakeRider();
    void Ride(float dt);
    void Press(const RidingControls& controls);
    void WatchProgress(float dt);
    void PutBack();

    std::optional<BikeRider> rider_;
    bool started_ = false;
    engine::Vec3 startPosition_;
    float bestX_ = 0;
    float stuckFor_ = 0;
};

}  // namespace game
