/*
 * Runs a train over one or two timed paths and then deactivates it. Awake stores the way points
 * and the starting pose; Run restores that pose, starts the first path and schedules what follows
 * with delayed calls. RunTwo takes over if there is a second path, and the last path schedules the
 * end. Deactivating cancels the pending calls and the tween, so each activation begins afresh,
 * while LateUpdate turns the train along its first path.
 */
#include "game/track/hazards/TrainMoveTest.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/HazardSound.h"
#include "game/track/movers/WayPoints.h"

namespace game {

void TrainMoveTest::Awake() {
    waypoints = WayPointPositions(wayPointsTR);
    waypointsTwo = WayPointPositions(wayPointsTRTwo);
    if (target) {
        // The pose is kept in local space, so a rerun starts correctly even if the parent has
        // moved.
        startPosition_ = target->transform().localPosition();
        startRotation_ = target->transform().localRotation();
    }
}

void TrainMoveTest::Start() {
    started_ = true;
    Run();
}

void TrainMoveTest::OnEnable() {
    // The first enable comes before Start, which does that run itself; the flag keeps it from
    // running twice.
    if (started_) Run();
}

// A hidden train must not go on running where nobody sees it.
void TrainMoveTest::OnDisable() {
    CancelInvoke();
    if (target) engine::Tweens::Kill(*target);
}

void TrainMoveTest::Run() {
    if (!target || waypoints.empty()) return;
    CancelInvoke();
    engine::Tweens::Kill(*target);
    target->transform().SetLocalPosition(startPosition_);
    target->transform().SetLocalRotation(startRotation_);
    if (smokeEffect) smokeEffect->SetActive(true);
    SwitchHazardSound(selfSound, true);
    engine::Tweens::Path(target->transform(), waypoints, duratime, pathType);
    orienting_ = true;
    // Taken after the train is put back, so the jump to the start is not read as movement by
    // LateUpdate.
    lastPosition_ = target->transform().position();
    if (waypointsTwo.empty()) {
        ScheduleEnd(duratime);
    } else {
        Invoke("RunTwo", duratime, [this] { RunTwo(); });
    }
}

void TrainMoveTest::RunTwo() {
    if (!target) return;
    // From here on LateUpdate leaves the rotation alone.
    orienting_ = false;
    engine::Tweens::Path(target->transform(), waypointsTwo, duratimeTwo, pathType);
    ScheduleEnd(duratimeTwo);
}

void TrainMoveTest::ScheduleEnd(float lastPathSeconds) {
    // With one path of 6 s the smoke stops at 5.5 s and the train goes at 6 s. A second path of 4
    // s moves these to 9.5 s and 10 s after the start.
    Invoke("HideSmoke", lastPathSeconds - kSmokeLeadSeconds, [this] { HideSmoke(); });
    Invoke("CloseSelfSound", lastPathSeconds, [this] { CloseSelfSound(); });
}

void TrainMoveTest::HideSmoke() {
    if (smokeEffect) smokeEffect->SetActive(false);
}

// Deactivating the object also triggers OnDisable, which clears what is still pending.
void TrainMoveTest::CloseSelfSound() { gameObject().SetActive(false); }

// The tween library's own orientation turns a path heading left upside down (it keeps xy paths
// to a z turn); a train stays on its wheels.
void TrainMoveTest::LateUpdate() {
    if (!orienting_ || !target) return;
    const engine::Vec3 now = target->transform().position();
    const engine::Vec3 d = now - lastPosition_;
    lastPosition_ = now;
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // With almost no movement the angles would be meaningless, so the last heading stays.
    if (horizontal < kTurnEpsilon && std::fabs(d.y) < kTurnEpsilon) return;
    // Heading comes from a turn about y and slope from a turn about z: a step of (-1, 1, 0) gives
    // a half turn and a 45 degree climb, not a train on its roof.
    target->transform().SetRotation(engine::Quat::Euler(0, std::atan2(-d.z, d.x) * engine::kRadToDeg,
                                                        std::atan2(d.y, horizontal) * engine::kRadToDeg));
}

void TrainMoveTest::Update() {
    // Checked every frame, so a train activated while the flag is set is hidden again at its next
    // Update.
    if (GlobalValuesManager::hideTrain) gameObject().SetActive(false);
}

}  // namespace game
