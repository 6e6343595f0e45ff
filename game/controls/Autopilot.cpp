#include "game/controls/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/controls/HeldControls.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelInfo.h"
#include "game/state/LevelObjectKinds.h"
#include "game/track/hazards/HazardKinds.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using G = GlobalValuesManager;

namespace {

constexpr float kLoopMargin = 1.5f;  // m around a loop's outline that still counts as inside it

}  // namespace

Autopilot& Autopilot::Attach(RiderSkill skill, std::uint64_t seed) {
    auto& autopilot = engine::GameObject::Create("Autopilot").AddComponent<Autopilot>();
    autopilot.skill_ = skill;
    if (skill == RiderSkill::Casual) autopilot.hands_.emplace(seed);
    return autopilot;
}

bool Autopilot::FindRide() {
    if (!bike_) {
        engine::GameObject* rider = riders::PlayerUnit();
        auto* unit = rider ? rider->GetComponent<BikeAndCharacter>() : nullptr;
        if (unit && unit->Bike) bike_ = unit->Bike.Get();
    }
    if (!level_) {
        if (auto* info = engine::FindObjectOfType<LevelInfo>()) level_ = info->data;
        if (level_) {
            for (const PlacedObject& placed : level_->objects) {
                const engine::Vec2 from = placed.position.xy();
                if (placed.kind == kBridgeKind) {
                    const BridgeSettings bridge = ReadBridgeSettings(SettingsReader(placed));
                    decks_.push_back({from, from + engine::Vec2{bridge.length, bridge.rise}});
                } else if (placed.kind == kWaterKind) {
                    waters_.push_back({from.x, from.x + ReadWaterSettings(SettingsReader(placed)).width});
                }
            }
        }
    }
    return bike_ && level_;
}

bool Autopilot::InLoop(float x, float y) const {
    for (const GroundChain& chain : level_->ground) {
        if (!chain.loop || chain.group.empty()) continue;
        float lo = std::numeric_limits<float>::infinity(), hi = -lo, bottom = lo, top = -lo;
        for (engine::Vec2 p : chain.points) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        if (x > lo - kLoopMargin && x < hi + kLoopMargin && y > bottom - kLoopMargin && y < top + kLoopMargin) {
            return true;
        }
    }
    return false;
}

float Autopilot::GroundAt(float x) const {
    float ground = SurfaceHeightAt(*level_, x);
    for (const auto& [from, to] : waters_) {
        if (x >= from && x <= to) ground = NAN;
    }
    for (const Deck& deck : decks_) {
        if (x < deck.from.x || x > deck.to.x) continue;
        const float y = deck.from.y + (deck.to.y - deck.from.y) * (x - deck.from.x) / (deck.to.x - deck.from.x);
        if (std::isnan(ground) || y > ground) ground = y;
    }
    return ground;
}

void Autopilot::Update() {
    const float dt = engine::Time::DeltaTime();
    clock_ += dt;
    if (G::isGameOver || G::isFinish || G::isOverTime || G::isOverPanelShow || !FindRide()) {
        Hold({});
        return;
    }
    if (skill_ == RiderSkill::Throttle) {
        RidingControls throttle;
        throttle.throttle = true;
        Hold(throttle);
        return;
    }
    Bike& bike = *bike_;
    AutopilotSense sense;
    sense.position = bike.BikeBody->position();
    sense.velocity = bike.VelocityVector();
    sense.pitch = bike.BikePitchAngle();
    sense.angularVelocity = bike.BikeBody->angularVelocity();
    sense.frontOnGround = bike.IsFrontTouchingGround();
    sense.backOnGround = bike.IsBackTouchingGround();
    sense.nitroActive = bike.IsNitroActive();
    sense.inLoop = InLoop(sense.position.x, sense.position.y);

    const RidingControls meant = brain_.Decide(
        sense, [this](float x) { return GroundAt(x); }, dt);
    Hold(hands_ ? hands_->Press(meant, clock_) : meant);
}

void Autopilot::OnDisable() { Hold({}); }

// Through the panel's buttons, as a player's fingers would press them.
void Autopilot::Hold(const RidingControls& wanted) {
    if (!panel_) panel_ = engine::FindObjectOfType<HeldControls>();
    if (panel_) panel_->Apply(HeldControls::kAutopilot, wanted);
    held_ = wanted;
    held_.nitro = false;
}

}  // namespace game
