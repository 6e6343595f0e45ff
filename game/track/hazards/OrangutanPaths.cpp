/*
 * Runs an ape along a chain of path tweens and pauses it near the player's bike to strike. Awake
 * reads the waypoints and starts the first segment, and each finished segment starts the next.
 * Update compares the ape's place with the bike's and sets isPause, which holds or resumes the
 * tween in firstRun. While isJudge is set, a close ape stands by instead of attacking. Reaching
 * the last waypoint leads to StopRoll and, after a delay, Hide.
 */
#include "game/track/hazards/OrangutanPaths.h"

#include "game/track/hazards/HazardSound.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/movers/WayPoints.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using G = GlobalValuesManager;

void OrangutanPaths::Awake() {
    for (int i = 0; i < kSegments; ++i) {
        waypoints[i] = WayPointPositions(wayPointsTR[i]);
    }
    firstRun = DOPath(0);
    firstRun.OnComplete([this] {
        isJudge = false;
        DOPath(1);
    });
    totalTime = kStartSeconds;
}

void OrangutanPaths::FindPlayer() {
    if (playerTrans) return;
    if (engine::Transform* bike = riders::PlayerBike()) playerTrans = &bike->gameObject();
}

void OrangutanPaths::OnEnable() {
    isPause = false;
    SwitchHazardSound(selfSound, true);
    // Awake has already started the run, so the first enable only notes it; later ones start again
    // from segment 0.
    if (!hasSpawn) {
        hasSpawn = true;
        return;
    }
    firstRun = DOPath(0);
}

// The first two segments face the way they run, and the second takes over as the run that pauses.
engine::Tween OrangutanPaths::DOPath(int i) {
    if (i >= kSegments || waypoints[i].empty() || !target) return {};
    engine::Tween tween = engine::Tweens::Path(target->transform(), waypoints[i], duratime[i], pathType);
    if (i < 2) tween.SetOrientToPath(true, 0);
    if (i == 1) firstRun = tween;
    if (i + 1 < kSegments) tween.OnComplete([this, i] { DOPath(i + 1); });
    return tween;
}

void OrangutanPaths::Trigger(const char* name) {
    if (selfAnimator) selfAnimator->SetTrigger(name);
}

void OrangutanPaths::StopRoll() {
    Trigger("StandByEnd");
    SwitchHazardSound(selfSound, false);
    // Update calls this every frame near the end point, so a pending Hide must not be scheduled
    // again.
    if (!IsInvoking("Hide")) Invoke("Hide", kHideSeconds, [this] { Hide(); });
}

void OrangutanPaths::Hide() {
    // Back to the parent's origin before switching off, so that the next enable starts from there.
    transform().SetLocalPosition({});
    transform().SetLocalEulerAngles({0, 90, 0});
    gameObject().SetActive(false);
}

void OrangutanPaths::Update() {
    FindPlayer();
    const engine::Vec3 ape = transform().position();
    if (playerTrans) {
        const engine::Vec3 bike = playerTrans->transform().position();
        const float d = engine::Vec3::Distance(bike, ape);
        const bool behind = ape.x < bike.x;
        if (behind && d < kStrikeDistance && !isJudge && !G::isGameOver) {
            isPause = true;
            SwitchHazardSound(selfSound, false);
            Trigger("Attack");
        }
        if (behind && d < kStrikeDistance && isJudge) {
            isPause = true;
            SwitchHazardSound(selfSound, false);
            Trigger("StandBy");
        }
        if (behind && d > kStrikeDistance && isPause && !G::isGameOver && !isJudge) Trigger("Run");
        // An ape level with or ahead of the bike waits. isPlayerFly stays set afterwards, which
        // lets the next line free the run once the ape is behind by more than kStrikeDistance.
        if (!behind) isPause = isPlayerFly = true;
        if (behind && isPlayerFly && d > kStrikeDistance) isPause = false;
    }
    if (isPause) {
        firstRun.Pause();
    } else if (!isJudge) {
        Trigger("Run");
        firstRun.Play();
    }
    // Finds the last segment that has points: with only 0 and 1 filled, the ape stops at the end
    // of segment 1.
    for (int i = kSegments - 1; i >= 0; --i) {
        if (waypoints[i].empty()) continue;
        if (engine::Vec3::Distance(ape, waypoints[i].back()) < kStopDistance) StopRoll();
        break;
    }
    totalTime -= engine::Time::DeltaTime();
    // Ends the stand-by phase after kStartSeconds of updates even if the first segment, perhaps
    // paused, has not finished.
    if (totalTime < 0 && isJudge) isJudge = isPause = false;
    if (G::isGameOver) {
        Trigger("StandByEnd");
        SwitchHazardSound(selfSound, false);
    }
}

}  // namespace game
