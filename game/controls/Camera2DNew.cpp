#include "game/controls/Camera2DNew.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/controls/InputPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using engine::Vec3;
using G = GlobalValuesManager;

namespace {
constexpr float kHeadAboveTorso = 0.8f;    // m from the torso's centre to the top of the helmet
constexpr float kFrameAboveCentre = 0.6f;  // m from the frame's centre to its top
constexpr float kClearStep = 0.5f;         // m between the samples of the ground ahead
}  // namespace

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
    Vec3 at{p.x + Offset.x + Offsetx.x, p.y + Offset.y + SpeedZoomOffset.x * t + Offsetx.y,
            p.z + Offset.z - SpeedZoomOffset.y * t + Offsetx.z};
    if (ClearLine > 0) at = Clearance(at, engine::Time::DeltaTime());
    cameraToMove->transform().SetPosition(at);
}

Vec3 Camera2DNew::Clearance(Vec3 at, float dt) {
    const auto* lens = cameraToMove ? cameraToMove->GetComponent<engine::Camera>() : nullptr;
    if (!clearBike_ || !clearBike_->gameObject().activeInHierarchy()) {
        engine::Transform* node = riders::PlayerBike();
        clearBike_ = node ? node->gameObject().GetComponent<Bike>() : nullptr;
    }
    const Bike* bike = clearBike_.Get();
    if (!lens || !bike) {
        clearDrop = clearPull = 0;
        return at;
    }
    // The lowest and highest points of the bike (tyres and frame, whichever way up it is) and
    // the rider's head.
    float low = std::numeric_limits<float>::max(), high = -low, front = -low;
    for (const auto* wheel : {&bike->BackWheel, &bike->FrontWheel}) {
        if (!*wheel) continue;
        const Vec3 c = (*wheel)->transform().position();
        const auto* tyre = (*wheel)->GetComponent<engine::CircleCollider2D>();
        const float r = tyre ? tyre->radius() : 0;
        low = std::min(low, c.y - r);
        high = std::max(high, c.y + r);
        front = std::max(front, c.x + r);
    }
    if (front == -std::numeric_limits<float>::max()) {
        clearDrop = clearPull = 0;
        return at;
    }
    high = std::max(high, bike->transform().position().y + kFrameAboveCentre);
    if (objectToTrack) high = std::max(high, objectToTrack->transform().position().y + kHeadAboveTorso);
    // The ground ahead, in the level's own axes.
    float ahead = low;
    if (!clearLevel_) clearLevel_ = engine::FindObjectOfType<LevelInfo>();
    if (const LevelInfo* level = clearLevel_.Get(); level && level->data) {
        if (clearGround_ != level->data) {
            clearGround_ = level->data;
            clearSurface_.emplace(*clearGround_);
        }
        const engine::Transform& root = level->transform();
        for (float x = 0; x <= ClearAhead; x += kClearStep) {
            const float localX = root.InverseTransformPoint({front + x, 0, 0}).x;
            ahead = std::min(ahead, root.TransformPoint({localX, clearSurface_->HeightAt(localX), 0}).y);
        }
    }
    // Visible height per metre of depth. Where the bike and the ground ahead do not fit between
    // the line and the head room, the camera pulls back until they do.
    const float spread = 2 * std::tan(lens->fieldOfView * 0.5f * engine::kDegToRad);
    const float band = std::max(0.1f, 1 - HeadRoom - ClearLine);  // share of the height they share
    const float baseDepth = std::max(1.0f, -at.z);
    const auto pullFor = [&](float bottom) { return std::max(0.0f, (high - bottom) / (band * spread) - baseDepth); };
    clearPull += (pullFor(ahead) - clearPull) * std::min(1.0f, ClearRate * dt);
    clearPull = std::max(clearPull, pullFor(low));
    at.z -= clearPull;
    const float depth = baseDepth + clearPull;
    const float below = (0.5f - ClearLine) * depth * spread;  // m from the middle down to the line
    // Not so far down that the top of the bike or the head leaves the room at the top.
    const float most = std::max(0.0f, at.y - (high - (0.5f - HeadRoom) * depth * spread));
    const float aheadNeeds = std::min(most, std::max(0.0f, at.y - (ahead + below)));
    clearDrop += (aheadNeeds - clearDrop) * std::min(1.0f, ClearRate * dt);
    // The bike itself never waits for the ease.
    clearDrop = std::max(clearDrop, std::min(most, std::max(0.0f, at.y - (low + below))));
    at.y -= clearDrop;
    return at;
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
