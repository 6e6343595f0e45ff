/*
 * Turns level entries into hazards in two steps. RegisterHazardKinds registers a builder for a
 * kind and, where it has settings, a check that runs the same Read function as the builder, so
 * limits and defaults agree. A builder adds behaviour components, colliders, art and sounds as
 * needed, then links them by pointer. Way points, rails and tunnels are made beside the object,
 * under its parent, so that its movement does not carry them. Many meshes are handed over as
 * functions that run when first drawn, so what those functions need is captured by value.
 */
#include "game/track/hazards/HazardKinds.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BikeArt.h"
#include "game/art/BridgeRopeArt.h"
#include "game/art/HazardArt.h"
#include "game/art/LevelArt.h"
#include "game/art/OrangutanArt.h"
#include "game/art/ParticleArt.h"
#include "game/art/SkyArt.h"
#include "game/art/TrainArt.h"
#include "game/art/WaterArt.h"
#include "game/audio/MusicManager.h"
#include "game/state/LevelGround.h"
#include "game/track/hazards/BallStart.h"
#include "game/track/hazards/EventTest.h"
#include "game/track/hazards/HazardSound.h"
#include "game/track/hazards/OrangutanAnimator.h"
#include "game/track/hazards/OrangutanPaths.h"
#include "game/track/hazards/OrangutanRightHand.h"
#include "game/track/hazards/OrangutanStart.h"
#include "game/track/hazards/Paths.h"
#include "game/track/hazards/SnowBall.h"
#include "game/track/hazards/SnowBallRotate.h"
#include "game/track/hazards/StartBallForWarn.h"
#include "game/track/hazards/StartBikeForBroke.h"
#include "game/track/hazards/StartBikeForFly.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/track/hazards/TrainMoveTest.h"
#include "game/track/hazards/TrainWheelRotate.h"
#include "game/track/hazards/Waterfall.h"
#include "game/track/hazards/WoodBridge.h"
#include "game/track/movers/Rotate.h"

namespace game {
namespace {

constexpr float kMaxSeconds = 600;
constexpr float kMaxSize = 500;  // m

// The first segment uses the bare key and later ones count from 2: path, path2, path3.
std::string Numbered(std::string_view key, int segment) {
    return segment == 0 ? std::string(key) : std::string(key) + std::to_string(segment + 1);
}

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Handles = std::vector<engine::Handle<GameObject>>;

constexpr float kTrainWidth = 3;  // m across the track
// m behind the track where a train from further back comes out of the hills (in front of the
// nearest backdrop layer).
constexpr float kTunnelMouthZ = SkyArt::kNearHillsZ - 4;
constexpr float kOrangutanHandReach = 1.7f;   // m ahead of its feet
constexpr float kOrangutanHandHeight = 1.2f;  // m above its feet
constexpr float kOrangutanHandRadius = 0.7f;  // m
constexpr float kPropTriggerWidth = 2;        // m, the parked bikes
constexpr float kPropTriggerHeight = 1.4f;    // m
constexpr float kSmokeRate = 14;              // puffs/s
// Floor for a time worked out from length and speed, as when the first way point lies on the
// start.
constexpr float kShortestSegmentSeconds = 0.1f;
// Volumes of the hazards' own sounds, close by.
constexpr float kBallVolume = 0.6f;
constexpr float kApeVolume = 0.7f;
constexpr float kTrainVolume = 0.5f;

// Way points as objects beside the hazard, in level coordinates, so nothing that moves carries them.
Handles WayPointObjects(GameObject& owner, const std::vector<Vec3>& points) {
    Handles out;
    engine::Transform* level = owner.transform().parent();
    for (const Vec3& p : points) {
        GameObject& point = GameObject::Create(owner.name() + " way point", level);
        if (level) {
            point.transform().SetLocalPosition(p);
        } else {
            point.transform().SetPosition(p);
        }
        out.emplace_back(&point);
    }
    return out;
}

// Looks for a sibling named Ground and reads its terrain; a missing parent, ground or outline
// gives Ordinary. Callers ask while the hazard is being built, so the ground has to be in place by
// then.
TerrainType TerrainOf(const GameObject& object) {
    const engine::Transform* level = object.transform().parent();
    const engine::Transform* ground = level ? level->Find("Ground") : nullptr;
    const LevelGround* outline = ground ? ground->gameObject().GetComponent<LevelGround>() : nullptr;
    return outline ? outline->terrain : TerrainType::Ordinary;
}

// The picture goes on a child named Art, so it can be turned or found apart from its owner;
// BuildOrangutan and BuildBrokenBike depend on that name.
template <typename Art = engine::MeshRenderer>
Art& AddArt(GameObject& owner, int order = LevelArt::kBeforeGroundOrder) {
    GameObject& art = GameObject::Create("Art", &owner.transform());
    auto& drawable = art.AddComponent<Art>();
    drawable.sortingOrder = order;
    return drawable;
}

// The mesh is made the first time it is drawn.
void AddMeshArt(GameObject& owner, std::function<engine::Mesh()> mesh, int order = LevelArt::kBeforeGroundOrder) {
    AddArt(owner, order).MakeWhenDrawn(std::move(mesh));
}

// Builds the rolling chaser under its spawner, inactive from the start. One radius drives both the
// trigger circle and the picture, so what touches the rider matches what is seen.
GameObject& BuildBall(GameObject& spawner, const ChaserSettings& s) {
    GameObject& ball = GameObject::Create("SnowBall", &spawner.transform());
    ball.SetActive(false);
    engine::CircleCollider2DDef shape;
    shape.radius = s.radius;
    shape.isTrigger = true;
    ball.AddComponent<engine::CircleCollider2D>(shape);
    auto& rotate = ball.AddComponent<SnowBallRotate>();
    ball.AddComponent<SnowBall>();
    auto& paths = ball.AddComponent<Paths>();
    paths.target = &ball;
    paths.selfRotate = &rotate;
    paths.selfSound = &AddHazardSound(ball, MusicManager::kBallRolling, true, kBallVolume);
    // Times are passed on as read, 0 included, and speed plays no part here; the orangutan works
    // out a time where 0 was given.
    for (int i = 0; i < kChaserSegments; ++i) {
        paths.wayPointsTR[i] = WayPointObjects(spawner, s.segments[i]);
        paths.duratime[i] = s.times[i];
    }
    AddMeshArt(ball,
               [radius = s.radius, terrain = TerrainOf(spawner)] { return HazardArt::BuildBall(radius, terrain); });
    return ball;
}

GameObject& BuildOrangutanFigure(GameObject& owner, const char* name) {
    GameObject& ape = GameObject::Create(name, &owner.transform());
    AddArt<OrangutanArt>(ape);
    return ape;
}

// Builds the running chaser. The animator, its events, the path follower and the hand refer to one
// another, so links are filled in as soon as both sides exist. The same run sound is given to the
// paths and to the events.
GameObject& BuildOrangutan(GameObject& spawner, const ChaserSettings& s) {
    GameObject& ape = BuildOrangutanFigure(spawner, "Orangutan");
    ape.SetActive(false);
    auto& chaser = ape.AddComponent<SnowBall>();
    chaser.isOrangutan = true;
    auto& animator = ape.AddComponent<engine::Animator>();
    // Relies on BuildOrangutanFigure having made a child named Art that carries this component.
    ape.transform().Find("Art")->gameObject().GetComponent<OrangutanArt>()->animator = &animator;
    auto& events = ape.AddComponent<EventTest>();
    SetUpOrangutanAnimator(animator, &events);
    auto& paths = ape.AddComponent<OrangutanPaths>();
    paths.target = &ape;
    paths.isJudge = true;
    paths.selfAnimator = &animator;
    paths.selfAniEvent = &events;
    events.selfOrangutanPaths = &paths;
    paths.selfSound = &AddHazardSound(ape, MusicManager::kOrangutanRun, true, kApeVolume);
    events.runSound = paths.selfSound;
    events.attackSound = &AddHazardSound(ape, MusicManager::kOrangutanAttack, false, kApeVolume);
    for (int i = 0; i < kChaserSegments; ++i) {
        paths.wayPointsTR[i] = WayPointObjects(spawner, s.segments[i]);
        // Orangutan segments keep their own pace: a set time, or the way from the segment's start
        // (the spawner, or the last segment's end) at its speed.
        if (s.segments[i].empty()) continue;
        // back() needs points in the segment before; ReadChaserSettings reports a filled segment
        // that follows an empty one.
        std::vector<Vec3> travelled{i == 0 ? spawner.transform().localPosition() : s.segments[i - 1].back()};
        travelled.insert(travelled.end(), s.segments[i].begin(), s.segments[i].end());
        // With no set time, 15 m at a speed of 5 takes 3 s, and a length of 0 is raised to 0.1 s.
        // The lower limit on speed in ReadChaserSettings keeps the divisor above 0.
        paths.duratime[i] =
            s.times[i] > 0 ? s.times[i] : std::max(kShortestSegmentSeconds, Paths::GetPathLength(travelled) / s.speed);
    }
    // The hand is a child of the ape and moves with it; its trigger circle is what the attack
    // events switch on and off.
    GameObject& hand = GameObject::Create("RightHand", &ape.transform());
    hand.transform().SetLocalPosition({kOrangutanHandReach, kOrangutanHandHeight, 0});
    // Awake for good, so a strike reaches a rider who stands still (and whose bodies sleep).
    engine::Rigidbody2DDef handBody;
    handBody.bodyType = engine::RigidbodyType2D::Kinematic;
    handBody.sleepingAllowed = false;
    hand.AddComponent<engine::Rigidbody2D>(handBody);
    engine::CircleCollider2DDef handShape;
    handShape.radius = kOrangutanHandRadius;
    handShape.isTrigger = true;
    auto& handCollider = hand.AddComponent<engine::CircleCollider2D>(handShape);
    auto& strike = hand.AddComponent<OrangutanRightHand>();
    strike.rightHandCircleCollider = &handCollider;
    strike.selfAnimator = &animator;
    events.selfCircleCOllider = &handCollider;
    return ape;
}

// Puts the spawner on the placed object and hands it one figure, ball or orangutan, which is left
// inactive here.
void BuildChaser(GameObject& object, const PlacedObject& placed) {
    const ChaserSettings s = ReadChaserSettings(SettingsReader(placed));
    auto& spawn = object.AddComponent<TestSnowBallSpawn>();
    spawn.isDown = s.high;
    spawn.isOrangutan = s.orangutan;
    spawn.checkPointName = s.checkpoint;
    spawn.snowBall = s.orangutan ? &BuildOrangutan(object, s) : &BuildBall(object, s);
}

void BuildWater(GameObject& object, const PlacedObject& placed) {
    const WaterSettings s = ReadWaterSettings(SettingsReader(placed));
    engine::BoxCollider2DDef water;
    water.size = {s.width, s.depth};
    // The object's origin is the left end of the surface: a width of 10 and a depth of 4 give a
    // box centred at (5, -2), covering x 0 to 10 and y -4 to 0.
    water.offset = {s.width / 2, -s.depth / 2};
    water.isTrigger = true;
    object.AddComponent<engine::BoxCollider2D>(water);
    object.AddComponent<Waterfall>();
    auto& art = AddArt<WaterArt>(object);
    art.width = s.width;
    art.depth = s.depth;
    art.waterfall = s.waterfall;
    art.fall = s.fall;
}

// Assembles the train from its settings: movement, a box, rails and perhaps a tunnel, wheels, then
// smoke and sound. The object's origin is at the front of the engine, at the foot of the box, so
// the train stretches towards negative x.
void BuildTrain(GameObject& object, const PlacedObject& placed) {
    const TrainSettings s = ReadTrainSettings(SettingsReader(placed));
    auto& train = object.AddComponent<TrainMoveTest>();
    train.target = &object;
    train.wayPointsTR = WayPointObjects(object, s.path);
    train.wayPointsTRTwo = WayPointObjects(object, s.path2);
    train.duratime = s.time;
    train.duratimeTwo = s.time2;

    const float length = HazardArt::TrainLength(s.cars);
    auto& box = object.AddComponent<engine::BoxCollider3D>();
    box.SetSize({length, HazardArt::kTrainHeight, kTrainWidth});
    box.SetCenter({-length / 2, HazardArt::kTrainHeight / 2, 0});
    auto& body = AddArt<TrainArt>(object);
    body.cars = s.cars;
    body.width = kTrainWidth;
    // The rails it runs on, from a train length before its start to one past its end, so it is
    // never seen off them.
    std::vector<Vec3> rails{placed.position};
    rails.insert(rails.end(), s.path.begin(), s.path.end());
    rails.insert(rails.end(), s.path2.begin(), s.path2.end());
    if (rails.size() >= 2) {
        // Moves an end point outwards by one train length along its own piece of track: from
        // (0,0,0), towards (10,0,0), length 20 gives (-20,0,0). Points within a millimetre of each
        // other give no usable direction and stay, which also avoids dividing by zero.
        auto extend = [&](Vec3 from, Vec3 towards) {
            const Vec3 d = from - towards;
            return d.Length() > 1e-3f ? from + d * (length / d.Length()) : from;
        };
        rails.front() = extend(rails.front(), rails[1]);
        // With two points the first has already moved, but along the same line, so the direction
        // for the last one is unchanged.
        rails.back() = extend(rails.back(), rails[rails.size() - 2]);
        // A train from far behind the track comes out of the hills: the rails stop at a tunnel's
        // mouth in front of them, and the train is not seen until it is out.
        if (rails.front().z > kTunnelMouthZ) {
            // Finds the first point that is out of the hills; if there is none, the rails keep
            // their full length and no tunnel is built.
            std::size_t out = 1;
            while (out < rails.size() && rails[out].z > kTunnelMouthZ) ++out;
            if (out < rails.size()) {
                const Vec3 a = rails[out - 1], b = rails[out];
                // a is behind the mouth and b at or in front of it, so the divisor is positive and
                // the fraction lies above 0 and up to 1. With the mouth 6 m in front of a in z and
                // b 8 m, the cut falls at 6 / 8 of the way.
                const Vec3 mouth = a + (b - a) * ((a.z - kTunnelMouthZ) / (a.z - b.z));
                // Drops the points before a, then a itself becomes the mouth: with out at 2, one
                // point goes and the next is overwritten.
                rails.erase(rails.begin(), rails.begin() + static_cast<std::ptrdiff_t>(out - 1));
                rails.front() = mouth;
                GameObject& portal = GameObject::Create(object.name() + " tunnel", object.transform().parent());
                portal.transform().SetPosition(mouth);
                AddMeshArt(
                    portal,
                    [terrain = TerrainOf(object)] { return HazardArt::BuildTunnelMouth(kTrainWidth, terrain); },
                    LevelArt::kBeforeGroundOrder - 1);
                body.hiddenBeyondZ = kTunnelMouthZ;
            }
        }
        // The rails hang on the train's parent, so they stay put while the train moves and remain
        // when the train is inactive.
        GameObject& track = GameObject::Create(object.name() + " rails", object.transform().parent());
        auto& art = track.AddComponent<engine::MeshRenderer>();
        art.sortingOrder = LevelArt::kGroundOrder + 1;
        art.MakeWhenDrawn([rails] { return HazardArt::BuildRails(rails, kTrainWidth * 1.2f); });
    }

    // Wheels on both sides, turning about their axles (the local left axis, across the track).
    auto wheelMesh = engine::SharedMeshMaker([] { return HazardArt::BuildTrainWheel(HazardArt::kWheelRadius); });
    // Adds a pair of wheels at x, 1.55 m to either side of the middle, with their centres one
    // radius up so that they stand level with the train's origin.
    auto addWheel = [&](float x) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& wheel = GameObject::Create("Wheel", &object.transform());
            wheel.transform().SetLocalPosition({x, HazardArt::kWheelRadius, side * (kTrainWidth / 2 + 0.05f)});
            // This turn lays the wheel's local axis across the track; the opposite turn on its art
            // cancels it, so the mesh keeps its own orientation while the wheel is at rest.
            wheel.transform().SetLocalEulerAngles({0, -90, 0});
            wheel.AddComponent<TrainWheelRotate>();
            auto& art = AddArt(wheel);
            art.makeMesh = wheelMesh;
            art.transform().SetLocalEulerAngles({0, 90, 0});
            body.wheels.emplace_back(&art);
        }
    };
    for (float x : {-1.0f, -2.4f, -4.6f, -6.0f}) addWheel(x);
    for (int c = 0; c < s.cars; ++c) {
        // Where car c begins: behind the engine and one gap, then a car length and a gap further
        // for each car before it. Its axles sit 0.9 and 2 m in from both ends, so two cars add 16
        // wheels to the engine's 8.
        const float front = -HazardArt::kEngineLength - HazardArt::kCarGap -
                            static_cast<float>(c) * (HazardArt::kCarLength + HazardArt::kCarGap);
        for (float x : {0.9f, 2.0f, HazardArt::kCarLength - 2.0f, HazardArt::kCarLength - 0.9f}) addWheel(front - x);
    }

    GameObject& smoke = GameObject::Create("Smoke", &object.transform());
    smoke.transform().SetLocalPosition({HazardArt::kChimneyX, HazardArt::kChimneyTop, -kTrainWidth / 2});
    auto& puffs = smoke.AddComponent<engine::ParticleSystem>();
    puffs.rateOverTime = kSmokeRate;
    puffs.startLifetime = 1.6f;
    puffs.startSpeed = 2.2f;
    puffs.emitDirection = {-0.3f, 1, 0};
    puffs.spreadDegrees = 30;
    // Negative, so the puffs drift upwards as they fade to the clear end tint.
    puffs.gravityModifier = -0.05f;
    puffs.startColor = {0.82f, 0.82f, 0.84f, 0.9f};
    auto& puffArt = smoke.AddComponent<ParticleArt>();
    puffArt.sortingOrder = LevelArt::kBeforeGroundOrder;
    puffArt.look.startSize = 0.5f;
    puffArt.look.endSize = 1.8f;
    puffArt.look.endTint = {1, 1, 1, 0};
    train.smokeEffect = &smoke;
    train.selfSound = &AddHazardSound(object, MusicManager::kTrain, true, kTrainVolume);

    if (!s.active) object.SetActive(false);
}

// Hangs a plank bridge between two end points, the second set off from the first by length and
// rise. Build runs after the points are placed and before the loop below, which picks the planks
// out of the children by name.
void BuildBridge(GameObject& object, const PlacedObject& placed) {
    const BridgeSettings s = ReadBridgeSettings(SettingsReader(placed));
    auto& bridge = object.AddComponent<WoodBridge>();
    GameObject& p1 = GameObject::Create("Point1", &object.transform());
    GameObject& p2 = GameObject::Create("Point2", &object.transform());
    p2.transform().SetLocalPosition({s.length, s.rise, 0});
    bridge.Build(s.planks);
    auto post = engine::SharedMeshMaker([] { return HazardArt::BuildBridgePost(BridgeRopeArt::kPostHeight); });
    for (GameObject* end : {&p1, &p2}) AddArt(*end, LevelArt::kBehindGroundOrder).makeMesh = post;
    engine::MeshRenderer::MeshMaker plank;
    auto& rope = AddArt<BridgeRopeArt>(object, LevelArt::kBehindGroundOrder);
    rope.start = &p1;
    rope.end = &p2;
    const std::vector<engine::Transform*> children = object.transform().children();  // AddArt adds to it
    for (engine::Transform* child : children) {
        if (child->gameObject().name().find(WoodBridge::kPartName) == std::string::npos) continue;
        // The first plank's collider sets the size of a mesh that the rest share, which takes the
        // planks to be alike.
        if (!plank) {
            const auto* box = child->gameObject().GetComponent<engine::BoxCollider2D>();
            plank = engine::SharedMeshMaker([size = box->size()] { return HazardArt::BuildPlank(size.x, size.y); });
        }
        AddArt(child->gameObject()).makeMesh = plank;
        rope.planks.emplace_back(&child->gameObject());
    }
}

// A parked bike: the rider's own bike art, standing on the origin.
GameObject& ParkedBike(GameObject& owner, const char* name) {
    GameObject& bike = GameObject::Create(name, &owner.transform());
    const BikeGeometry geometry;
    const BikeColours& colours = BikePalette(3);
    bike.transform().SetLocalPosition({0, 1.02f, 0});
    AddMeshArt(bike, [geometry, colours] { return BikeArt::BuildFrame(geometry, colours); });
    // The back wheel comes first and ends its turn at the continue; the front one goes on to get a
    // fork, whose art needs a pointer to that wheel. The fork's object is a second child named Art
    // beside the frame's.
    for (bool front : {false, true}) {
        GameObject& wheel = GameObject::Create(front ? "FrontWheel" : "BackWheel", &bike.transform());
        wheel.transform().SetLocalPosition(Vec3(front ? geometry.frontWheelPosition : geometry.backWheelPosition));
        AddMeshArt(wheel, [radius = front ? geometry.frontWheelRadius : geometry.backWheelRadius, front, colours] {
            return BikeArt::BuildWheel(radius, front, colours);
        });
        if (!front) continue;
        auto& fork = AddArt<ForkArt>(bike);
        fork.wheel = &wheel;
        fork.top = BikeArt::ForkTop(geometry);
        fork.wheelRadius = geometry.frontWheelRadius;
        fork.suspensionAngle = geometry.frontSuspensionAngle;
        fork.colours = colours;
    }
    return bike;
}

void AddPropTrigger(GameObject& object) {
    engine::BoxCollider2DDef trigger;
    trigger.size = {kPropTriggerWidth, kPropTriggerHeight};
    // Lifts the box by half its height so that it stands on the origin, from y 0 to 1.4.
    trigger.offset = {0, kPropTriggerHeight / 2};
    trigger.isTrigger = true;
    object.AddComponent<engine::BoxCollider2D>(trigger);
}

// Parks a bike with a path to fly along and, if runPath has points, adds an orangutan with a run
// of its own. An empty runPath ends the build early and leaves orangutanStart unset.
void BuildFlyingBike(GameObject& object, const PlacedObject& placed) {
    const OpeningRunSettings s = ReadOpeningRunSettings(SettingsReader(placed), true);
    AddPropTrigger(object);
    auto& fly = object.AddComponent<StartBikeForFly>();
    GameObject& bike = ParkedBike(object, "FlyingBike");
    auto& spin = bike.AddComponent<Rotate>();
    spin.SetEnabled(false);
    fly.target = &bike;
    fly.bikeRotate = &spin;
    fly.wayPointsTR = WayPointObjects(object, s.path);
    fly.duratime = s.time;
    if (s.runPath.empty()) return;
    GameObject& ape = BuildOrangutanFigure(object, "OpeningOrangutan");
    // Way points are in level coordinates but SetPosition takes world ones, so the first point
    // goes through the parent's transform.
    ape.transform().SetPosition(object.transform().parent()
                                    ? object.transform().parent()->TransformPoint(s.runPath.front())
                                    : s.runPath.front());
    auto& run = ape.AddComponent<OrangutanStart>();
    run.target = &ape;
    run.runSound = &AddHazardSound(ape, MusicManager::kOrangutanRun, true, kApeVolume);
    run.wayPointsTR = WayPointObjects(object, s.runPath);
    run.duratime = s.runTime;
    fly.orangutanStart = &run;
}

// Makes a whole bike and an inactive wreck in the same place and gives both to StartBikeForBroke.
void BuildBrokenBike(GameObject& object, const PlacedObject&) {
    AddPropTrigger(object);
    auto& broke = object.AddComponent<StartBikeForBroke>();
    broke.Bike = &ParkedBike(object, "Bike");
    // The wreck: the frame on its side, the wheels thrown off.
    GameObject& wreck = GameObject::Create("BrokenBike", &object.transform());
    wreck.SetActive(false);
    GameObject& frame = ParkedBike(wreck, "Frame");
    const std::vector<engine::Transform*> parts = frame.transform().children();  // reparenting edits the list
    for (engine::Transform* child : parts) {
        // The frame and fork pictures, both named Art, stay on the frame. The wheels move out to
        // the wreck before the frame is tipped by 170 degrees, so the tilt does not carry them,
        // and the lookups by name below find them there.
        if (child->gameObject().name() == "Art") continue;
        child->SetParent(&wreck.transform());
    }
    frame.transform().SetLocalPosition({0.2f, 0.45f, 0});
    frame.transform().SetLocalEulerAngles({0, 0, 170});
    wreck.transform().Find("BackWheel")->SetLocalPosition({-1.6f, 0.4f, 0});
    wreck.transform().Find("FrontWheel")->SetLocalPosition({1.9f, 0.45f, 0});
    wreck.transform().Find("FrontWheel")->SetLocalEulerAngles({0, 0, 40});
    broke.BrokenBike = &wreck;
}

// The placed object is itself the ball and its own target. Unlike BuildBall, this adds no collider
// and no sound.
void BuildOpeningBall(GameObject& object, const PlacedObject& placed) {
    const OpeningRunSettings s = ReadOpeningRunSettings(SettingsReader(placed), false);
    auto& start = object.AddComponent<BallStart>();
    start.target = &object;
    start.wayPointsTR = WayPointObjects(object, s.path);
    start.duratime = s.time;
    object.AddComponent<SnowBallRotate>();
    AddMeshArt(object,
               [radius = s.radius, terrain = TerrainOf(object)] { return HazardArt::BuildBall(radius, terrain); });
}

}  // namespace

ChaserSettings ReadChaserSettings(const SettingsReader& s) {
    ChaserSettings out;
    out.orangutan = s.Text("chaser", "ball", {"ball", "orangutan"}) == "orangutan";
    bool ended = false;
    for (int i = 0; i < kChaserSegments; ++i) {
        const std::string key = Numbered("path", i);
        // The first segment asks for at least one point; later ones may be empty, and an empty one
        // ends the chain.
        out.segments[i] = s.Points(key, i == 0 ? 1 : 0);
        // 0 stands for no set time, which BuildOrangutan replaces with one worked out from the
        // speed.
        out.times[i] = s.Float(Numbered("time", i), 0, 0, kMaxSeconds);
        // The chain stops at the first empty segment, so a later one would never run.
        if (!out.segments[i].empty() && ended) s.Fail(key, "follows an empty segment and would never run");
        // With path and path3 filled but path2 empty, path3 is the one reported.
        if (out.segments[i].empty()) ended = true;
    }
    out.speed = s.Float("speed", out.speed, 0.5f, 60);
    out.checkpoint = s.Text("checkpoint", "");
    out.high = s.Bool("high", false);
    out.radius = s.Float("radius", out.radius, 0.3f, 4);
    return out;
}

WaterSettings ReadWaterSettings(const SettingsReader& s) {
    WaterSettings out;
    out.width = s.Float("width", out.width, 0.5f, kMaxSize);
    out.depth = s.Float("depth", out.depth, 0.3f, 50);
    out.waterfall = s.Text("style", "river", {"river", "waterfall"}) == "waterfall";
    out.fall = s.Float("fall", out.fall, 1, 100);
    return out;
}

TrainSettings ReadTrainSettings(const SettingsReader& s) {
    TrainSettings out;
    out.path = s.Points("path", 1);
    // May be empty; it then adds nothing to the rails, which still have the start and the first
    // path.
    out.path2 = s.Points("path2", 0);
    out.time = s.Float("time", out.time, 0.1f, kMaxSeconds);
    out.time2 = s.Float("time2", out.time2, 0.1f, kMaxSeconds);
    out.cars = s.Int("cars", out.cars, 0, 6);
    out.active = s.Bool("active", true);
    return out;
}

BridgeSettings ReadBridgeSettings(const SettingsReader& s) {
    BridgeSettings out;
    out.length = s.Float("length", out.length, 1, 60);
    // A negative rise puts the far end lower than the near one.
    out.rise = s.Float("rise", 0, -20, 20);
    out.planks = s.Int("planks", 0, 0, 200);
    return out;
}

OpeningRunSettings ReadOpeningRunSettings(const SettingsReader& s, bool flyingBike) {
    OpeningRunSettings out;
    out.path = s.Points("path", 1);
    out.time = s.Float("time", out.time, 0.1f, kMaxSeconds);
    // The two opening props share a path and a time; the flying bike adds a runner, the ball a
    // radius, and the fields not read keep their defaults.
    if (flyingBike) {
        out.runPath = s.Points("runPath", 0);
        out.runTime = s.Float("runTime", out.runTime, 0.1f, kMaxSeconds);
    } else {
        out.radius = s.Float("radius", out.radius, 0.3f, 4);
    }
    return out;
}

void RegisterHazardKinds(LevelObjectKinds& kinds) {
    kinds.Register(
        std::string(kChaserKind), [](const SettingsReader& s) { ReadChaserSettings(s); }, BuildChaser);
    kinds.Register(
        std::string(kWaterKind), [](const SettingsReader& s) { ReadWaterSettings(s); }, BuildWater);
    kinds.Register(
        std::string(kTrainKind), [](const SettingsReader& s) { ReadTrainSettings(s); }, BuildTrain);
    kinds.Register(
        std::string(kBridgeKind), [](const SettingsReader& s) { ReadBridgeSettings(s); }, BuildBridge);
    kinds.Register(
        std::string(kOpeningBallKind), [](const SettingsReader& s) { ReadOpeningRunSettings(s, false); },
        BuildOpeningBall);
    kinds.Register(
        std::string(kFlyingBikeKind), [](const SettingsReader& s) { ReadOpeningRunSettings(s, true); },
        BuildFlyingBike);
    // This kind and the next have no settings to read, so an empty check is registered.
    kinds.Register(std::string(kBrokenBikeKind), {}, BuildBrokenBike);
    kinds.Register(std::string(kChaseWarningKind), {},
                   [](GameObject& object, const PlacedObject&) { object.AddComponent<StartBallForWarn>(); });
}

}  // namespace game
