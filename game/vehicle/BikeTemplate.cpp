/*
 * Builds a bike's whole object tree from a BikeGeometry and hands the finished parts to a Bike
 * component. Small helpers each make one kind of part (child object, emitter, sensor, frame box,
 * wheel, suspension joint, wheel spray), and BuildBike calls them in a fixed order: frame and
 * colliders, wheels and joints, sensors, Bike, then markers and effects. Geometry values are in
 * the "Bike" object's own axes, so the same vector serves unchanged as a child position, a
 * collider offset or a joint anchor. Components are added first and filled in afterwards, which
 * depends on waking being held back until the build is over.
 */
#include "game/vehicle/BikeTemplate.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/Layers.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeConfig.h"
#include "game/vehicle/BikeWheelParticles.h"
#include "game/vehicle/ConstructionBatch.h"
#include "game/vehicle/GroundTouchTrigger.h"
#include "game/vehicle/StuntCounter.h"

namespace game {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;

namespace {

// Look of the effects; the renderer draws them later.
constexpr float kExhaustRate = 25;           // particles/s
constexpr float kExhaustSpeed = 1.5f;        // units/s
constexpr float kExhaustLifetime = 0.6f;     // s
constexpr float kSpeedUpRate = 40;           // particles/s
constexpr float kSpeedUpSpeed = 4;           // units/s
constexpr float kSpeedUpLifetime = 0.4f;     // s
constexpr float kWheelSprayRate = 30;        // particles/s
constexpr float kWheelSpraySpeed = 6;        // units/s at full strength
constexpr float kWheelSprayLifetime = 0.5f;  // s
// The spray direction {-1, 0.5} is about {-0.89, 0.45} once normalised, roughly 27 degrees above
// the horizontal.
constexpr float kWheelSprayUp = 0.5f;        // rise of the spray direction per unit back
constexpr float kFlameRate = 60;             // particles/s
constexpr float kFlameSpeed = 5;             // units/s
constexpr float kFlameLifetime = 0.25f;      // s

// The position is relative to the parent, so a child made with {} sits on the parent's origin; the
// wheel sensors use this to stay centred on their wheel.
GameObject& Child(GameObject& parent, std::string name, Vec2 localPosition, int layer) {
    GameObject& object = GameObject::Create(std::move(name), &parent.transform());
    object.transform().SetLocalPosition(Vec3(localPosition));
    object.SetLayer(layer);
    return object;
}

// The direction is normalised, so only its angle counts: {-1, 0.15} for the exhaust sets no extra
// speed, which comes from the speed argument alone. Pass playOnAwake as false for a system that
// other code starts with Play.
ParticleSystem& Emitter(GameObject& object, Vec2 direction, float rate, float speed, float lifetime, bool playOnAwake) {
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.emitDirection = Vec3(direction.Normalized());
    ps.rateOverTime = rate;
    ps.startSpeed = speed;
    ps.startLifetime = lifetime;
    ps.spreadDegrees = 20;
    ps.playOnAwake = playOnAwake;
    return ps;
}

// The sensor is a separate child of the wheel with its own trigger circle, so one wheel can carry
// several of different radii, each reporting to its own GroundTouchTrigger.
GroundTouchTrigger& Sensor(GameObject& wheel, std::string name, float radius, engine::LayerMask ground, int layer) {
    GameObject& object = Child(wheel, std::move(name), {}, layer);
    engine::CircleCollider2DDef circle;
    circle.radius = radius;
    circle.isTrigger = true;
    circle.density = 0;  // a sensor adds no mass
    object.AddComponent<engine::CircleCollider2D>(circle);
    auto& trigger = object.AddComponent<GroundTouchTrigger>();
    trigger.GroundLayers = ground;
    return trigger;
}

// Each box becomes one more collider component on the same "Bike" object. The returned reference
// is what the caller files under a collider set, so that the set can later be switched as a group.
engine::BoxCollider2D& FrameBox(GameObject& bike, const BikeGeometry::Box& box, const BikeGeometry& g) {
    engine::BoxCollider2DDef def;
    def.offset = box.centre;
    def.size = box.size;
    def.angle = box.angle;
    def.friction = g.frameFriction;
    def.bounciness = g.frameBounciness;
    return bike.AddComponent<engine::BoxCollider2D>(def);
}

// Returns the body and not the tyre collider, because Suspension needs it as the connected body
// and the Bike keeps a handle to it.
engine::Rigidbody2D& Wheel(GameObject& object, float radius, const BikeGeometry& g) {
    engine::Rigidbody2DDef wheel;
    wheel.angularDrag = g.wheelAngularDrag;
    auto& body = object.AddComponent<engine::Rigidbody2D>(wheel);
    engine::CircleCollider2DDef tyre;
    tyre.radius = radius;
    tyre.friction = g.tyreFriction;
    tyre.bounciness = g.tyreBounciness;
    object.AddComponent<engine::CircleCollider2D>(tyre);
    return body;
}

// The joint lives on the frame object and reaches out to the wheel. The anchor passed in is the
// same point at which the wheel object was placed, so the wheel starts exactly on its joint with
// no initial offset for the spring to pull in.
engine::WheelJoint2D& Suspension(GameObject& bike, engine::Rigidbody2D& wheel, Vec2 anchor, float angle,
                                 float frequency, float damping) {
    engine::WheelJoint2DDef def;
    def.connectedBody = &wheel;
    def.anchor = anchor;
    def.suspensionAngle = angle;
    def.frequency = frequency;
    def.dampingRatio = damping;
    def.useMotor = false;  // the bike drives the back wheel's motor itself
    return bike.AddComponent<engine::WheelJoint2D>(def);
}

// The spray hangs on the frame and not on the wheel, so its direction does not spin with the tyre.
// In exchange its position is fixed in the frame's axes and does not follow suspension travel.
BikeWheelParticles& WheelSpray(GameObject& bike, std::string name, Vec2 contact, int layer) {
    GameObject& object = Child(bike, std::move(name), contact, layer);
    auto& spray = object.AddComponent<BikeWheelParticles>();
    GameObject& backward = Child(object, "Backward", {}, layer);
    GameObject& forward = Child(object, "Forward", {}, layer);
    // These handles are set after the component is added, yet its Awake reads them; that works
    // because BuildBike's batch delays the waking.
    spray.BackwardParticles =
        &Emitter(backward, {-1, kWheelSprayUp}, kWheelSprayRate, kWheelSpraySpeed, kWheelSprayLifetime, false);
    spray.ForwardParticles =
        &Emitter(forward, {1, kWheelSprayUp}, kWheelSprayRate, kWheelSpraySpeed, kWheelSprayLifetime, false);
    return spray;
}

}  // namespace

engine::LayerMask DefaultGroundLayers() { return kDefaultLayerMask; }

Bike& BuildBike(GameObject& unit, const BikeGeometry& g, int layer, std::shared_ptr<const BikeConfig> config,
                engine::LayerMask groundLayers) {
    // Must stay the first statement and live to the end of the function. The fields of Bike, the
    // particle systems of the sprays and the flame's inactive state are all set after their
    // components exist, and an earlier wake would see them empty.
    ConstructionBatch batch;

    GameObject& object = Child(unit, "Bike", {}, layer);
    object.SetTag(std::string(kBikeTag));

    auto& frame = object.AddComponent<engine::Rigidbody2D>();
    std::vector<engine::Handle<engine::Collider2D>> defaultSet, maxedSet;
    // Both sets are created up front, so changing sets later is only a matter of enabling and
    // disabling. With the default geometry the same hull box exists twice, once in each set.
    for (const auto& box : g.frameDefaultBoxes) defaultSet.emplace_back(&FrameBox(object, box, g));
    for (const auto& box : g.frameSuspensionMaxedBoxes) maxedSet.emplace_back(&FrameBox(object, box, g));
    {
        // The fork stop sits where the front wheel is when the swap happens.
        const float a = g.frontSuspensionAngle * engine::kDegToRad;
        // Unit vector of the fork's travel. At 105 degrees it is about {-0.26, 0.97}, so 0.1 m of
        // compression moves the wheel centre from (0.85, -0.5) to about (0.824, -0.403).
        const Vec2 axis{std::cos(a), std::sin(a)};
        engine::CircleCollider2DDef stop;
        stop.offset = g.frontWheelPosition + axis * Bike::kSuspensionMaxedDistance;
        // 0.5 - 0.08 gives a 0.42 m stop, which leaves the tyre protruding all round it. The inset
        // has to stay smaller than the wheel radius, or the circle has no size.
        stop.radius = g.frontWheelRadius - g.forkStopInset;
        stop.friction = g.frameFriction;
        stop.density = 0;  // keeps the frame's inertia the same in both sets
        maxedSet.emplace_back(&object.AddComponent<engine::CircleCollider2D>(stop));
    }
    // The bike starts on the default set. The two sets overlap, so whoever swaps them should turn
    // one off as the other goes on.
    for (auto& c : maxedSet) c->SetEnabled(false);

    GameObject& backWheel = Child(object, "BackWheel", g.backWheelPosition, layer);
    GameObject& frontWheel = Child(object, "FrontWheel", g.frontWheelPosition, layer);
    auto& backBody = Wheel(backWheel, g.backWheelRadius, g);
    auto& frontBody = Wheel(frontWheel, g.frontWheelRadius, g);
    // Only the back joint is kept, since its motor is driven later; the front joint needs no
    // further handling here.
    auto& backJoint = Suspension(object, backBody, g.backWheelPosition, g.backSuspensionAngle,
                                 g.backSuspensionFrequency, g.backSuspensionDamping);
    Suspension(object, frontBody, g.frontWheelPosition, g.frontSuspensionAngle, g.frontSuspensionFrequency,
               g.frontSuspensionDamping);

    // Fixed steps run in creation order: made before the Bike, the sensors are current when it reads them.
    auto& backSensor =
        Sensor(backWheel, "BackWheelGroundTouchTrigger", g.backWheelRadius + g.wheelSensorMargin, groundLayers, layer);
    // With the default geometry this circle reaches 0.65 m against 0.55 m for the inner one, so on
    // landing it meets the ground first and on take-off it loses it last.
    auto& backOuterSensor = Sensor(backWheel, "BackWheelOuterGroundTouchTrigger",
                                   g.backWheelRadius + g.backOuterSensorMargin, groundLayers, layer);
    auto& frontSensor = Sensor(frontWheel, "FrontWheelGroundTouchTrigger", g.frontWheelRadius + g.wheelSensorMargin,
                               groundLayers, layer);

    auto& bike = object.AddComponent<Bike>();
    // Made right after the bike, so that it counts each frame with the bike's own frame work.
    object.AddComponent<StuntCounter>().bike = &bike;
    // A null config is replaced here, so the Bike's Config is set in either case.
    bike.Config = config ? std::move(config) : std::make_shared<const BikeConfig>();
    bike.BikeBody = &frame;
    bike.FrontWheelBody = &frontBody;
    bike.BackWheelBody = &backBody;
    bike.BackWheelJoint = &backJoint;
    bike.FrontWheel = &frontWheel;
    bike.BackWheel = &backWheel;
    bike.BikeBodyDefaultColliders = std::move(defaultSet);
    bike.BikeBodySuspensionMaxedColliders = std::move(maxedSet);
    bike.GroundLayers = groundLayers;
    // Whether this is an enemy follows from the layer alone; a caller that passes another layer
    // for an enemy gets a player-type bike.
    bike.isEnemy = layer == kEnemyLayer;
    bike.BackWheelGroundTouchTrigger = &backSensor;
    bike.BackWheelOuterGroundTouchTrigger = &backOuterSensor;
    bike.FrontWheelGroundTouchTrigger = &frontSensor;

    bike.CenterOfMass = &Child(object, "CenterOfMass", g.centerOfMass, layer);
    bike.CenterOfMassInAir = &Child(object, "CenterOfMassInAir", g.centerOfMassInAir, layer);
    bike.BikeBack = &Child(object, "BikeBack", g.bikeBackPivot, layer);
    Child(object, "MidPoint", g.midPoint, layer);

    // The exhaust plays from the start but with emission off, so emissionEnabled is its switch and
    // no Play call is needed.
    bike.ExhaustParticleSystem = &Emitter(Child(object, "Exhaust", g.exhaustPosition, layer), g.exhaustDirection,
                                          kExhaustRate, kExhaustSpeed, kExhaustLifetime, true);
    bike.ExhaustParticleSystem->emissionEnabled = false;
    bike.SpeedUpParticles = &Emitter(Child(object, "SpeedUpParticles", g.speedUpPosition, layer), g.speedUpDirection,
                                     kSpeedUpRate, kSpeedUpSpeed, kSpeedUpLifetime, false);
    // The lowest point of each wheel at rest: (-0.8, -0.5) less 0.5 m of radius gives (-0.8,
    // -1.0), the same spot as the default speedUpPosition.
    const Vec2 backContact = g.backWheelPosition - Vec2{0, g.backWheelRadius};
    const Vec2 frontContact = g.frontWheelPosition - Vec2{0, g.frontWheelRadius};
    bike.BackWheelParticles = &WheelSpray(object, "BackWheelParticles", backContact, layer);
    bike.FrontWheelParticles = &WheelSpray(object, "FrontWheelParticles", frontContact, layer);

    GameObject& flame = Child(object, "flame", g.flamePosition, layer);
    Emitter(flame, {-1, 0}, kFlameRate, kFlameSpeed, kFlameLifetime, true);
    // The flame's emitter is set to play on awake, so the object's active state is its switch. It
    // has to be turned off before the batch ends.
    flame.SetActive(false);
    bike.flame = &flame;
    return bike;
}

}  // namespace game
