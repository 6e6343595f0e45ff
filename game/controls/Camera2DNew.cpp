#include "game/controls/Camera2DNew.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/controls/InputPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using engine::Vec3;
using G = GlobalValuesManager;

engine::Rigidbody2D* Camera2DNew::FindPlayerTorso() {
    engine::GameObject* rider = riders::PlayerUnit();
    engine::Transform* torso = rider ? rider->transform().Find("Character/Torso") : nullptr;
    return torso ? torso->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
}

engine::GameObject* Camera2DNew::FindNitroWind() {
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    const int child = G::isBattle ? 0 : 1;
    if (!camera || camera->transform().childCount() <= child) return nullptr;
    return &camera->transform().GetChild(child)->gameObject();
}

void Camera2DNew::Start() {
    if (!target) TakeFlyOverFromLevel();
    if (target && G::showStarAniLevel != 0 && G::currentLevel >= G::showStarAniLevel) {
        StartFlyOver();
    } else {
        TrackPlayer();
    }
}

void Camera2DNew::TakeFlyOverFromLevel() {
    const auto* level = engine::FindObjectOfType<LevelInfo>();
    if (!level || !level->data || level->data->flyover.size() < 2) return;
    engine::GameObject& moved = cameraToMove ? *cameraToMove : gameObject();
    std::vector<Vec3> path{moved.transform().position()};
    wayPointsTR.clear();
    for (const Vec3& local : level->data->flyover) {
        auto& point = engine::GameObject::Create("FlyOverPoint", &level->transform());
        point.transform().SetLocalPosition(local);
        wayPointsTR.emplace_back(&point);
        path.push_back(point.transform().position());
    }
    target = &moved;
    const float length = engine::CatmullRomPath(path, pathType).Length();
    duratime = std::clamp(length / kLevelFlyOverSpeed, kLevelFlyOverMinSeconds, kLevelFlyOverMaxSeconds);
}

void Camera2DNew::StartFlyOver() {
    if (engine::GameObject* panel = engine::GameObject::Find("InputPanel"))
        inputPanel = panel->GetComponent<InputPanel>();
    // No body is tracked while the fly-over runs, so the follow leaves the path alone.
    objectToTrack.Reset();
    lookForRider_ = false;
    waypoints.clear();
    for (const auto& point : wayPointsTR) {
        if (point) waypoints.push_back(point->transform().position());
    }
    RunPath(waypoints, duratime, true);
}

void Camera2DNew::DOPathTwo() {
    if (!target) return;
    objectToTrack.Reset();
    lookForRider_ = false;
    RunPath(waypointsTwo, duratimeTwo, false);
}

void Camera2DNew::RunPath(std::vector<Vec3> points, float seconds, bool firstLeg) {
    engine::Handle<Camera2DNew> self(this);
    engine::Tweens::Path(target->transform(), std::move(points), seconds, pathType)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, firstLeg] {
            if (!self) return;
            if (firstLeg) {
                self->EndFlyOver();
            } else {
                self->TrackPlayer();
            }
        });
}

void Camera2DNew::EndFlyOver() {
    engine::GameObject* chase = firstBallOrOrangutan.Get();
    if (!chase && inputPanel) chase = inputPanel->OrangutanSpawnOrBallSpawn.Get();
    if (chase) chase->SetActive(true);
    TrackPlayer();
    // The controls and the clock start only now.
    if (inputPanel) inputPanel->CanPlay();
}

void Camera2DNew::TrackPlayer() {
    lookForRider_ = true;
    retryIn_ = 0;
    objectToTrack = FindPlayerTorso();
}

void Camera2DNew::SetObjectToTrack(engine::Rigidbody2D* body) {
    objectToTrack = body;
    lookForRider_ = false;
}

void Camera2DNew::LateUpdate() {
    if (!objectToTrack) {
        // The rider may come later, or come again after a respawn.
        if (!lookForRider_) return;
        retryIn_ -= engine::Time::DeltaTime();
        if (retryIn_ > 0) return;
        retryIn_ = kRiderRetrySeconds;
        objectToTrack = FindPlayerTorso();
        if (!objectToTrack) return;
    }
    Follow(*objectToTrack);
    Swing();
}

void Camera2DNew::Follow(const engine::Rigidbody2D& body) {
    velocityAverage.Enqueue(body.velocity(), true);
    const float speed = velocityAverage.Average().Length();
    const float t = (speed - SpeedZoomMinMaxVelocity.x) / (SpeedZoomMinMaxVelocity.y - SpeedZoomMinMaxVelocity.x);
    // Without smoothing the torso would judder against the smoothed world; the camera waits.
    if (!cameraToMove || !body.interpolate()) return;
    const Vec3 p = body.transform().position();
    cameraToMove->transform().SetPosition({p.x + Offset.x + Offsetx.x,
                                           p.y + Offset.y + SpeedZoomOffset.x * t + Offsetx.y,
                                           p.z + Offset.z - SpeedZoomOffset.y * t + Offsetx.z});
}

float Camera2DNew::SwingValue() const { return transform().rotation().y; }

void Camera2DNew::Swing() {
    const float r = SwingValue();
    const float dt = engine::Time::DeltaTime();
    if (turnBack && r < kTurnedBackLimit) turnBack = false;
    if (turnForward && r >= kTurnedForwardLimit) turnForward = false;
    if (turnBack && r > kTurnedBackLimit) {
        transform().Rotate(Vec3::Up(), -kSwingDegreesPerFrame, engine::Space::World);
        if (Offsetx.x < kTurnedBackOffsetX) Offsetx.x += kTurnBackShiftSpeed * dt;
    }
    if (turnForward && r < kTurnedForwardLimit) {
        transform().Rotate(Vec3::Up(), kSwingDegreesPerFrame, engine::Space::World);
        if (Offsetx.x > 0) Offsetx.x -= kTurnForwardShiftSpeed * dt;
    }
}

void Camera2DNew::TurnBack() {
    if (turnBack || SwingValue() <= kTurnedBackLimit) return;
    turnBack = true;
    // A swing forward still under way would cancel this one step for step and hold the camera
    // half turned.
    turnForward = false;
}

void Camera2DNew::TurnForward() {
    turnBack = false;
    if (!turnForward && SwingValue() <= kTurnedForwardLimit) turnForward = true;
}

}  // namespace game
