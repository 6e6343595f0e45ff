/*
 * Rolls the chasing ball along its way points and slows it at first for a rider who began past the
 * spawner. Awake reads that answer from the parent spawner, fills in missing segment durations and
 * starts segment 0, after which each finished tween starts the next. Update then bends only the
 * time scale of firstRun by the distance to the bike, and silences the ball near the final point.
 */
#include "game/track/hazards/Paths.h"

#include "game/track/hazards/HazardSound.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/track/hazards/SnowBallRotate.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/track/movers/WayPoints.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

float Paths::GetPathLength(const std::vector<engine::Vec3>& paths) {
    float length = 0;
    for (size_t i = 1; i < paths.size(); ++i) length += engine::Vec3::Distance(paths[i - 1], paths[i]);
    return length;
}

float Paths::GetTime(float length, float speed) { return std::trunc((length / speed + 0.05f) * 10) / 10; }

void Paths::Awake() {
    isJudge = false;
    pathLengthList.fill(0);
    // The spawner's answer is empty until its Start has found the bike. Without an answer the ball
    // uses kSpeeds and has no hold-back.
    if (auto* spawn =
            transform().parent() ? transform().parent()->gameObject().GetComponent<TestSnowBallSpawn>() : nullptr;
        spawn && spawn->isStartPath.has_value()) {
        isStartPath = *spawn->isStartPath;
        isJudge = true;
    }
    const auto& speeds = isStartPath ? kStartPathSpeeds : kSpeeds;
    // A segment runs from where the one before it ended (the first from here), so that stretch
    // counts too: a segment of a single way point is no jump.
    engine::Vec3 from = transform().position();
    for (int i = 0; i < kSegments; ++i) {
        waypoints[i] = WayPointPositions(wayPointsTR[i]);
        if (waypoints[i].empty()) continue;
        // A duration that is already set wins, and its pathLengthList entry then stays 0.
        if (duratime[i] == 0) {
            std::vector<engine::Vec3> travelled{from};
            travelled.insert(travelled.end(), waypoints[i].begin(), waypoints[i].end());
            pathLengthList[i] = GetPathLength(travelled);
            duratime[i] = GetTime(pathLengthList[i], speeds[i]);
        }
        from = waypoints[i].back();
    }
    firstRun = DOPath(0);
    // Only the run started here ends the hold-back when its segment is done.
    firstRun.OnComplete([this] {
        isJudge = false;
        DOPath(1);
    });
    totalTime = isStartPath ? kHoldBackSeconds : 0;
}

void Paths::Start() { FindPlayer(); }

void Paths::FindPlayer() {
    if (!playerTrans)
        if (engine::Transform* bike = riders::PlayerBike()) playerTrans = &bike->gameObject();
}

// The first enable follows Awake, which has already started segment 0, so it only sets the flag.
// Later enables start the chain again from segment 0.
void Paths::OnEnable() {
    SwitchHazardSound(selfSound, true);
    if (selfRotate) selfRotate->SetEnabled(true);
    if (!hasSpawn) {
        hasSpawn = true;
        return;
    }
    DOPath(0);
}

engine::Tween Paths::DOPath(int i) {
    if (i >= kSegments || waypoints[i].empty() || !target) return {};
    engine::Tween tween = engine::Tweens::Path(target->transform(), waypoints[i], duratime[i], pathType);
    if (i + 1 < kSegments) tween.OnComplete([this, i] { DOPath(i + 1); });
    return tween;
}

// Gives the last point of the highest filled segment, or null when no segment has points. The
// pointer leads into waypoints, so it holds only while those vectors stay unchanged.
const engine::Vec3* Paths::StopPoint() const {
    for (int i = kSegments - 1; i >= 0; --i) {
        if (!waypoints[i].empty()) return &waypoints[i].back();
    }
    return nullptr;
}

void Paths::StopRoll() {
    SwitchHazardSound(selfSound, false);
    if (selfRotate) selfRotate->SetEnabled(false);
}

void Paths::Update() {
    const engine::Vec3 ball = transform().position();
    if (const engine::Vec3* stop = StopPoint(); stop && engine::Vec3::Distance(ball, *stop) < kStopDistance) StopRoll();
    const float dt = engine::Time::DeltaTime();
    totalTime -= dt;
    FindPlayer();
    if (!playerTrans) return;

    const engine::Vec3 bike = playerTrans->transform().position();
    const float d = engine::Vec3::Distance(bike, ball);
    const bool behind = ball.x < bike.x;
    if (totalTime > 0 && isJudge && behind && d < kHoldBackDistance) {
        const float scale = firstRun.TimeScale();
        // From full speed the scale loses 0.2 a frame, 1, 0.8, 0.6 and so on down to about 0, and
        // then stays at 0.01. It never rests at 0, so the ball keeps creeping.
        firstRun.SetTimeScale(scale - dt > kCrawlFloor ? scale - kCrawlStep : kCrawlTimeScale);
    } else if (!(isJudge && d >= kCatchUpDistance)) {
        firstRun.Play();
        const float scale = firstRun.TimeScale();
        firstRun.SetTimeScale(scale >= 1 ? 1 : scale + dt);
    }
    // This overrides the gradual recovery above, which therefore shows only while isJudge is set
    // and the bike is within 10 m.
    if (!isJudge || d > kFullSpeedDistance) firstRun.SetTimeScale(1);
    if (totalTime < 0) isJudge = false;
}

}  // namespace game
