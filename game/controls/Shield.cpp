/*
 * Keeps a shield at the player's bike and picks its colour from the time left in a chaser's
 * hold-back. Start looks for the bike's MidPoint and the chaser; Update repeats the chaser search
 * until it succeeds and switches the two shields, while LateUpdate repeats the target search and
 * moves the shield.
 */
#include "game/controls/Shield.h"

#include "engine/core/Engine.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/OrangutanPaths.h"
#include "game/track/hazards/Paths.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using G = GlobalValuesManager;

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void Shield::Start() {
    // Reset before FindTarget, which measures the offset from wherever the shield stands at that
    // moment.
    transform().SetLocalPosition({});
    FindTarget();
    FindChaser();
}

void Shield::FindTarget() {
    engine::Transform* bike = riders::PlayerBike();
    engine::Transform* mid = bike ? bike->Find("MidPoint") : nullptr;
    if (!mid) return;
    target = &mid->gameObject();
    distance = transform().position() - mid->position();
}

void Shield::FindChaser() {
    for (TestSnowBallSpawn* spawn : engine::FindObjectsOfType<TestSnowBallSpawn>(true)) {
        // An isStartPath not yet set counts as false, so such a spawner is passed over until a
        // later search.
        if (!spawn->isStartPath.value_or(false) || !spawn->snowBall) continue;
        if (OrangutanPaths* ape = spawn->snowBall->GetComponentInChildren<OrangutanPaths>(true)) {
            orangutanPaths = ape;
            return;
        }
        // The first ball is kept while the loop goes on, because a later spawner may still hold an
        // orangutan, which takes precedence.
        if (!ballPaths) ballPaths = spawn->snowBall->GetComponentInChildren<Paths>(true);
    }
}

float Shield::HoldBackLeft() const {
    if (orangutanPaths) return orangutanPaths->totalTime;
    return ballPaths ? ballPaths->totalTime : 0;
}

bool Shield::ChaserRunning() const {
    if (orangutanPaths) return orangutanPaths->isActiveAndEnabled();
    return ballPaths && ballPaths->isActiveAndEnabled();
}

void Shield::Update() {
    // A starChaseLevel of 0 turns the shield logic off; with 8, it works from level 8 on.
    if (G::starChaseLevel == 0 || G::currentLevel < G::starChaseLevel) return;
    // The spawners learn where the rider starts in their own Start.
    if (!HasChaser()) FindChaser();
    if (!HasChaser()) return;
    // hasShow lets blue appear once, so throttling again does not bring it back.
    if (!hasShow && G::isSpeedUp) {
        hasShow = true;
        SetShown(blueShield, true);
    }
    const float left = HoldBackLeft();
    // Red only ever replaces a visible blue: at 0.4 s left with blue showing they swap, and with
    // blue hidden nothing changes.
    if (left > 0 && left < kWarningSeconds && blueShield && blueShield->activeSelf()) {
        SetShown(blueShield, false);
        SetShown(redShield, true);
    } else if (left <= 0 && ChaserRunning()) {
        // A chaser launched without hold-back protects nothing: no shield at all then.
        SetShown(blueShield, false);
        SetShown(redShield, false);
    }
}

void Shield::LateUpdate() {
    if (!target) FindTarget();
    if (target) transform().SetPosition(target->transform().position() + distance);
}

}  // namespace game
