/*
 * Runs one opponent in two layers. Timed calls and Update's rules switch the BikeAndCharacter unit
 * on and off, and that enabled state is the permission to drive; Ride then asks the BikeRider for
 * controls and Press applies them within that permission. WatchProgress comes last in the frame
 * and puts a wedged bike back. The startJudeg flag tells whether the coasting rule is in force.
 */
#include "game/battle/EnemyControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/AIMatchDifficultyMgr.h"
#include "game/controls/RideTerrain.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/Character.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using engine::Log;
using G = GlobalValuesManager;

void EnemyControl::Awake() {
    timerCounter = 0;
    // The result is ignored here because Update binds again each frame until everything is found.
    Bind();
    // An easy match makes each opponent easy; a hard one leaves the opponent's own setting as it
    // is.
    if (!AIMatchDifficultyMgr::isHard) isHard = false;
}

// Fills only the handles that are still empty, so it is cheap to repeat. The order matters: the
// opponent's bike is reached through enemyBikeAndCharacter.
bool EnemyControl::Bind() {
    if (!enemyBikeAndCharacter) enemyBikeAndCharacter = gameObject().GetComponent<BikeAndCharacter>();
    if (!selfTrans && enemyBikeAndCharacter) selfTrans = enemyBikeAndCharacter->Bike.Get();
    if (!playerTrans) playerTrans = riders::PlayerUnitBike();
    return enemyBikeAndCharacter && selfTrans && playerTrans;
}

void EnemyControl::OnEnable() {
    // The start sequence runs once per component; enabling it again must not restart the timers or
    // move startPosition_.
    if (started_) return;
    started_ = true;
    RdomOne = engine::Random::Range(kFirstPauseMin, kFirstPauseMax);
    if (enemyBikeAndCharacter) enemyBikeAndCharacter->SetEnabled(true);
    if (selfTrans) {
        startPosition_ = selfTrans->transform().position();
        bestX_ = startPosition_.x;
    }
    // RdomOne has to be drawn before this, as JingYongHard uses it for the next delay. With
    // RdomOne at 0.5 the throttle closes at 3 s and opens again at 3.5 s.
    Invoke("JingYongHard", kFullThrottleSeconds, [this] { JingYongHard(); });
    TakeRider();
}

// Makes the rider once the level's data exists. Ride calls it every frame, so a track that is not
// ready yet only delays the rider.
bool EnemyControl::TakeRider() {
    if (rider_) return true;
    auto* info = engine::FindObjectOfType<LevelInfo>();
    if (!info || !info->data || !enemyBikeAndCharacter) return false;
    BikeRider::Options options;
    options.hands = isHard ? kHardHands : kEasyHands;
    // From the race's own source, so a seeded race rides the same lines again.
    options.seed = static_cast<std::uint64_t>(engine::Random::RangeInclusive(1, 1 << 30));
    options.throughLoops = true;  // the loop walls let the opponents through
    options.thinkSeconds = kThinkSeconds;
    options.planSeconds = kPlanSeconds;
    rider_.emplace(RideTerrain::Of(info->data), options);
    enemyBikeAndCharacter->ownRider = true;
    return true;
}

// Ends the opening sprint. startJudeg is still false during the pause, so Update's coasting rule
// cannot switch the unit back on early.
void EnemyControl::JingYongHard() {
    DecreaseSpeed();
    Invoke("JiHuo", RdomOne, [this] { JiHuo(); });
}

// Ends the pause and hands the throttle over to the coasting rule in Update.
void EnemyControl::JiHuo() {
    if (enemyBikeAndCharacter) enemyBikeAndCharacter->SetEnabled(true);
    if (selfTrans) selfTrans->IsSpeedingUp(true);
    startJudeg = true;
}

// Letting the throttle go is not enough, since the rider would press it again in the same frame;
// the disabled unit is what Ride and Press check.
void EnemyControl::DecreaseSpeed() {
    if (selfTrans) selfTrans->IsSpeedingUp(false);
    if (enemyBikeAndCharacter) enemyBikeAndCharacter->SetEnabled(false);
}

// The lead is judged by x alone, but the distance is a straight line that includes height. On
// level ground, with the player at x 100 holding the throttle, an opponent at 150 coasts, while
// one at 115 or 210 keeps driving.
bool EnemyControl::Coasts(engine::Vec3 self, engine::Vec3 player, bool playerSpeedingUp) {
    const float distance = (self - player).Length();
    return self.x > player.x && distance > kCoastLeadMin && playerSpeedingUp && distance < kCoastLeadMax;
}

void EnemyControl::Update() {
    if (!Bind()) return;
    const engine::Vec3 self = selfTrans->transform().position();
    if (startJudeg) {
        if (Coasts(self, playerTrans->transform().position(), G::isSpeedUp)) {
            DecreaseSpeed();
        } else if (!enemyBikeAndCharacter->isDead) {
            // Ends a coast as soon as the rule stops applying. A dead rider is left alone, so its
            // unit is not switched on here.
            enemyBikeAndCharacter->SetEnabled(true);
            selfTrans->IsSpeedingUp(true);
        }
    }
    // The easy opponents' one stop. startJudeg is cleared each frame past x 450 and, once more
    // than 3 s have added up, set again in the same frame, so the next frame's coasting rule
    // switches the unit back on. hasStopSecond keeps the throttle from being cut a second time,
    // and timerCounter is not reset, so the stop does not repeat.
    if (self.x > kStopX && !isHard) {
        startJudeg = false;
        if (!hasStopSecond) {
            DecreaseSpeed();
            hasStopSecond = true;
        }
        timerCounter += engine::Time::DeltaTime();
        if (timerCounter > kStopSeconds) startJudeg = true;
    }
    Ride(engine::Time::DeltaTime());
    WatchProgress(engine::Time::DeltaTime());
}

// The rules above hold the throttle by switching the unit off; the rider does the rest.
void EnemyControl::Ride(float dt) {
    if (!TakeRider()) return;
    const BikeAndCharacter& unit = *enemyBikeAndCharacter;
    if (unit.isDead || unit.isStop) {
        // The rider still gets the elapsed time while the unit is dead or stopped, and the bike's
        // inputs are released every frame so that no earlier press stays held.
        rider_->Idle(dt);
        selfTrans->StopAllInput();
        return;
    }
    RidingControls controls = rider_->Next(*selfTrans, dt, dt);
    // Only throttle and nitro are taken away; brake and rotation still pass, so a coasting
    // opponent can keep its balance.
    if (!unit.enabled()) {
        controls.throttle = false;
        controls.nitro = false;
    }
    Press(controls);
}

void EnemyControl::Press(const RidingControls& controls) {
    Bike& bike = *selfTrans;
    if (controls.nitro) bike.NitrogenSpeedUp();
    // A boost holds the throttle open while the rules let it drive, as it does the player's.
    const bool throttle = enemyBikeAndCharacter->enabled() && (controls.throttle || bike.IsNitroActive());
    // Braking wins over the throttle, even during a boost, and the opposite input is released
    // first so the two are not held together.
    if (controls.brake) {
        bike.IsSpeedingUp(false);
        bike.IsBraking(true);
    } else {
        bike.IsBraking(false);
        bike.IsSpeedingUp(throttle);
    }
    if (controls.rotateCW) {
        bike.IsRotatingCW(true);
    } else if (controls.rotateCCW) {
        bike.IsRotatingCCW(true);
    } else {
        bike.IsRotatingCW(false);
        bike.IsRotatingCCW(false);
    }
}

// Counts the time since x last passed the best x by more than 1 m. From a best of 100, reaching
// 100.8 changes nothing and 101.1 resets the timer, so slow creeping still adds up while rocking
// back and forth does not.
void EnemyControl::WatchProgress(float dt) {
    BikeAndCharacter& unit = *enemyBikeAndCharacter;
    const float x = selfTrans->transform().position().x;
    if (x > bestX_ + kStuckProgress) {
        bestX_ = x;
        stuckFor_ = 0;
        return;
    }
    // Only while it may drive: a stop, a coast, a revive or the finish are not being stuck. Its
    // rider lets the throttle go now and then (to rock free, to slow for a jump), which is.
    const bool driving = unit.enabled() && !unit.isDead && !unit.isStop && (rider_ || selfTrans->IsSpeedingUp());
    if (!driving) {
        // The count restarts instead of pausing, so only an unbroken stretch of driving can reach
        // the limit.
        stuckFor_ = 0;
        return;
    }
    stuckFor_ += dt;
    if (stuckFor_ > kStuckSeconds) PutBack();
}

void EnemyControl::PutBack() {
    BikeAndCharacter& unit = *enemyBikeAndCharacter;
    if (!unit.Character) return;
    // A revive point of exactly zero counts as not set, and the bike goes back to where it
    // started.
    const engine::Vec3 to = unit.revivePoint != engine::Vec3{} ? unit.revivePoint : startPosition_;
    Log::Info(Log::Cat(gameObject().name(), ": no progress for ", kStuckSeconds, " s at x ",
                       selfTrans->transform().position().x, "; back to x ", to.x));
    // The rider is taken off before the bike is moved and put back on after the bodies are at
    // rest. Without clearing the velocities, the bodies would carry their old motion to the new
    // place.
    unit.DisconnectCharacterFromBike(*selfTrans, *unit.Character, false);
    selfTrans->transform().SetPosition(to);
    selfTrans->transform().SetRotation(engine::Quat::Identity());
    for (engine::Rigidbody2D* body : gameObject().GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    unit.ConnectCharacterToBike(*selfTrans, *unit.Character);
    // The best x moves back with the bike. If it kept the old value, the whole ride back to the
    // stuck spot would count as no progress and could trigger another return.
    bestX_ = to.x;
    stuckFor_ = 0;
    ++stuckRevives;
}

}  // namespace game
