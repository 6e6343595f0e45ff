/*
 * Decides when a chaser is sent out after the player. Awake links the spawner, its checkpoint and
 * the chaser, and Start records which side of the spawner the bike began on. Update watches the
 * distance for the first launch and afterwards sends the chaser again whenever it finds it
 * inactive. Both routes end in ShenChenSnowBall, which checks the ride's shared state once more.
 */
#include "game/track/hazards/TestSnowBallSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/CheckPoint.h"
#include "game/track/hazards/SnowBall.h"
#include "game/track/hazards/WarnSighAni.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using G = GlobalValuesManager;

// Gives null as soon as the canvas, the sign or its component is missing, so callers must check.
WarnSighAni* FindWarnSign() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::Transform* sign = canvas ? canvas->transform().Find("InputPanel/WarnSign") : nullptr;
    return sign ? sign->gameObject().GetComponent<WarnSighAni>() : nullptr;
}

bool TestSnowBallSpawn::StretchEnded(const engine::GameObject* checkPoint) {
    // Without a checkpoint the stretch never counts as ended.
    const CheckPoint* end = checkPoint ? checkPoint->GetComponent<CheckPoint>() : nullptr;
    return end && end->hasCross;
}

// A throttle pressed after the finish (or the time-out) must not send the chaser and its warning
// again, nor a launch that was already on its way when the ride ended.
bool TestSnowBallSpawn::ChaseAllowed() {
    return G::isCanSpawnSnowBall && !G::isGameOver && !G::isFinish && !G::isOverTime && G::starChaseLevel != 0 &&
           G::currentLevel >= G::starChaseLevel;
}

void TestSnowBallSpawn::Awake() {
    if (startPos) transform().SetPosition(startPos->transform().position());
    // A checkpoint set directly wins over the name. This lookup must come before the chaser is
    // given its selfCheckPoint below.
    if (!selfCheckPoint && !checkPointName.empty() && transform().parent()) {
        if (engine::Transform* found = transform().parent()->Find(checkPointName))
            selfCheckPoint = &found->gameObject();
    }
    if (snowBall) {
        snowBallTR = snowBall;
        if (auto* chaser = snowBall->GetComponent<SnowBall>()) chaser->selfCheckPoint = selfCheckPoint;
    }
    warnSign = FindWarnSign();
}

void TestSnowBallSpawn::FindPlayer() {
    if (playerTrans) return;
    if (engine::Transform* bike = riders::PlayerBike()) playerTrans = &bike->gameObject();
}

void TestSnowBallSpawn::Start() {
    FindPlayer();
    // Paths reads this value in its Awake. It is settled only here, so a bike found later by
    // Update leaves it empty.
    if (playerTrans) isStartPath = transform().position().x < playerTrans->transform().position().x;
}

void TestSnowBallSpawn::Update() {
    if (!ChaseAllowed() || StretchEnded(selfCheckPoint.Get()) || !snowBall) return;
    // A relaunch needs neither distance nor delay; startJudge is set by the first launch, so this
    // cannot run ahead of it.
    if (!snowBall->activeSelf() && startJudge) ShenChenSnowBall();
    FindPlayer();
    if (hasSpawn || !playerTrans) return;
    const engine::Vec3 here = transform().position(), bike = playerTrans->transform().position();
    // With the spawner at x 10 and the bike level with it, x 13 is too near and x 15 launches.
    // With isDown the bike must also be below the spawner.
    if (here.x < bike.x && engine::Vec3::Distance(here, bike) > kLaunchDistance && (!isDown || here.y > bike.y)) {
        // Set before the delay, so the frames in between do not schedule further launches.
        hasSpawn = true;
        Invoke("ShenChenSnowBall", kLaunchDelaySeconds, [this] { ShenChenSnowBall(); });
    }
}

void TestSnowBallSpawn::ShenChenSnowBall() {
    if (!snowBall || !ChaseAllowed()) return;
    // The chaser is the spawner's child, so a zero local position puts it back at the spawner.
    snowBall->transform().SetLocalPosition({});
    startJudge = true;
    if (warnSign) {
        G::warnSpineSkinName = isOrangutan ? "pf2" : "pf1";
        warnSign->Show();
    }
    snowBall->SetActive(true);
}

}  // namespace game
