#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/Prefs.h"
#include "game/controls/Camera2DNew.h"
#include "game/controls/InputPanel.h"
#include "game/level/LevelTemplates.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/support/LaunchedGame.h"

using engine::GameObject;
using engine::Prefs;
using engine::Rigidbody2D;
using engine::Vec3;
using game::Camera2DNew;
using G = game::GlobalValuesManager;

namespace {

constexpr float kFrame = 1 / 60.f;

// Degrees the camera is turned about the vertical axis.
float Yaw(const engine::Transform& t) {
    const engine::Quat q = t.rotation();
    return 2 * std::atan2(q.y, q.w) * engine::kRadToDeg;
}

// A camera on "Main Camera" and a stand-in for the player's rider: the unit's name with a
// "Character/Torso" body that glides without gravity at a set speed.
class Camera2DNewTest : public support::EngineFixture {
protected:
    Rigidbody2D& SpawnRider(const char* name = "BikeAndCharacter(Clone)", bool smoothed = true) {
        GameObject& unit = GameObject::Create(name);
        GameObject& character = GameObject::Create("Character", &unit.transform());
        GameObject& torso = GameObject::Create("Torso", &character.transform());
        torso.transform().SetPosition({10, 2, 0});
        auto& body = torso.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetInterpolate(smoothed);
        return body;
    }
    Camera2DNew& MakeCamera() {
        GameObject& object = GameObject::Create("Main Camera");
        object.transform().SetPosition({0, 1, -10});
        auto& camera = object.AddComponent<Camera2DNew>();
        camera.SetCameraToMove(&object);
        return camera;
    }
    static Vec3 OffsetFrom(const Camera2DNew& camera, const Rigidbody2D& body) {
        return camera.transform().position() - body.transform().position();
    }
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Camera2DNewTest, PullsUpAndBackWithTheAverageSpeedWithoutALimit) {
    struct Case {
        float speed;
        engine::Vec2 minMax;
        Vec3 offset;
    };
    const Case cases[] = {
        {0, {0, 13}, {0, 1, -5}},   {13, {0, 13}, {0, 2.5f, -8}},
        {26, {0, 13}, {0, 4, -11}},  // past the top speed it keeps pulling back
        {5, {5, 15}, {0, 1, -5}},   {10, {5, 15}, {0, 1.75f, -6.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " in " << c.minMax.x << ".." << c.minMax.y);
        engine::Engine local;
        Rigidbody2D& torso = SpawnRider();
        Camera2DNew& camera = MakeCamera();
        camera.SpeedZoomMinMaxVelocity = c.minMax;
        torso.SetVelocity({c.speed, 0});
        for (int i = 0; i < 40; ++i) local.RunFrame(kFrame);
        ExpectNear(OffsetFrom(camera, torso), c.offset, 1e-3f);
    }
}

TEST_F(Camera2DNewTest, ASuddenStopEasesTheCameraBackInOverThirtyFrames) {
    Rigidbody2D& torso = SpawnRider();
    Camera2DNew& camera = MakeCamera();
    torso.SetVelocity({13, 0});
    Run(1);
    torso.SetVelocity({0, 0});
    for (int i = 0; i < 15; ++i) engine.RunFrame(kFrame);
    ExpectNear(OffsetFrom(camera, torso), {0, 1.75f, -6.5f}, 1e-3f);  // half the frames still fast
    for (int i = 0; i < 15; ++i) engine.RunFrame(kFrame);
    ExpectNear(OffsetFrom(camera, torso), {0, 1, -5}, 1e-3f);
}

TEST_F(Camera2DNewTest, FollowsOnlyASmoothedBody) {
    Rigidbody2D& torso = SpawnRider("BikeAndCharacter(Clone)", false);
    Camera2DNew& camera = MakeCamera();
    torso.SetVelocity({5, 0});
    Run(0.5f);
    EXPECT_EQ(camera.objectToTrack.Get(), &torso);
    EXPECT_EQ(camera.transform().position(), (Vec3{0, 1, -10})) << "left where it was";
    torso.SetInterpolate(true);
    Run(0.1f);
    EXPECT_NEAR(OffsetFrom(camera, torso).x, 0, 1e-4f);
}

TEST_F(Camera2DNewTest, FindsTheRiderOfTheRideWhenItComesAndAgainAfterARespawn) {
    struct Case {
        bool battle;
        const char* rider;
    };
    for (const Case c : {Case{false, "BikeAndCharacter(Clone)"}, Case{true, "BikeAndCharacter"}}) {
        SCOPED_TRACE(c.rider);
        engine::Engine local;
        G::isBattle = c.battle;
        Camera2DNew& camera = MakeCamera();
        for (int i = 0; i < 30; ++i) local.RunFrame(kFrame);
        Rigidbody2D& first = SpawnRider(c.rider);
        for (int i = 0; i < 14; ++i) local.RunFrame(kFrame);  // within the 0.2 s retry
        EXPECT_EQ(camera.objectToTrack.Get(), &first);
        GameObject::DestroyImmediate(&first.transform().root()->gameObject());
        Rigidbody2D& second = SpawnRider(c.rider);
        for (int i = 0; i < 14; ++i) local.RunFrame(kFrame);
        EXPECT_EQ(camera.objectToTrack.Get(), &second);
    }
}

// Swings run until their limit is passed: a fixed step per frame, the shift per second.
TEST_F(Camera2DNewTest, SwingsStepPerFrameToTheLimitsAndShiftsPerSecond) {
    for (float frame : {1 / 60.f, 1 / 30.f}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame << " s");
        engine::Engine local;
        Rigidbody2D& torso = SpawnRider();
        Camera2DNew& camera = MakeCamera();
        local.RunFrame(frame);
        camera.TurnBack();
        int frames = 0;
        while (camera.turnBack && frames < 1000) {
            local.RunFrame(frame);
            ++frames;
        }
        // 30.71 degrees at 0.3 a frame is 103 turning frames, and one more that sees the limit.
        EXPECT_EQ(frames, 104);
        EXPECT_LE(Yaw(camera.transform()), -30.71f);
        EXPECT_GT(Yaw(camera.transform()), -30.71f - Camera2DNew::kSwingDegreesPerFrame);
        EXPECT_GE(camera.Offsetx.x, Camera2DNew::kTurnedBackOffsetX);
        EXPECT_LT(camera.Offsetx.x, Camera2DNew::kTurnedBackOffsetX + Camera2DNew::kTurnBackShiftSpeed * frame + 1e-4f);
        local.RunFrame(frame);
        EXPECT_NEAR(OffsetFrom(camera, torso).x, camera.Offsetx.x, 1e-4f) << "the turned view is shifted along x";

        camera.TurnForward();
        frames = 0;
        while (camera.turnForward && frames < 1000) {
            local.RunFrame(frame);
            ++frames;
        }
        // From about -30.9 to past +10.38.
        EXPECT_EQ(frames, 139);
        EXPECT_GE(Yaw(camera.transform()), 10.38f);
        EXPECT_LT(Yaw(camera.transform()), 10.38f + Camera2DNew::kSwingDegreesPerFrame);
        EXPECT_LE(camera.Offsetx.x, 0);
        EXPECT_GT(camera.Offsetx.x, -Camera2DNew::kTurnForwardShiftSpeed * frame - 1e-4f);
    }
}

TEST_F(Camera2DNewTest, SwingRequestsAtAndBetweenTheLimits) {
    SpawnRider();
    Camera2DNew& camera = MakeCamera();
    engine.RunFrame(kFrame);

    // Turned past the back limit already: a swing back has nowhere to go.
    camera.transform().SetRotation(engine::Quat::AngleAxis(-32, Vec3::Up()));
    camera.TurnBack();
    EXPECT_FALSE(camera.turnBack);

    // A swing forward always cancels a swing back.
    camera.transform().SetRotation(engine::Quat::Identity());
    camera.TurnBack();
    Run(0.2f);
    camera.TurnForward();
    EXPECT_FALSE(camera.turnBack);
    EXPECT_TRUE(camera.turnForward);

    // And a swing back takes over from a swing forward, rather than both cancelling each other
    // out and holding the camera half turned.
    Run(0.2f);
    camera.TurnBack();
    EXPECT_TRUE(camera.turnBack);
    EXPECT_FALSE(camera.turnForward);
    Run(3);
    EXPECT_LE(Yaw(camera.transform()), -30.71f);
}

// A level's fly-over: the scene's own way points, or those of the level file.
class FlyOverTest : public Camera2DNewTest {
protected:
    // A level root carrying way points in its file, placed away from the origin.
    void MakeLevel(std::vector<Vec3> flyover) {
        auto data = std::make_shared<game::LevelData>();
        data->flyover = std::move(flyover);
        GameObject& level = GameObject::Create("Level");
        level.transform().SetPosition({100, 0, 0});
        level.AddComponent<game::LevelInfo>().data = data;
    }
    GameObject& WayPoint(Vec3 at) {
        GameObject& point = GameObject::Create("Point");
        point.transform().SetPosition(at);
        return point;
    }
};

TEST_F(FlyOverTest, RunsFromTheConfiguredLevelOnAndStartsTheControlsWhenItEnds) {
    struct Case {
        int showStarAniLevel;
        int level;
        bool target;
        bool chaser;  // the level has a chasing-hazard spawner
        bool flies;
    };
    const Case cases[] = {
        {0, 5, true, true, false},  // switched off
        {5, 4, true, true, false},  // before the first level with one
        {5, 5, true, true, true},    {5, 9, true, true, true},
        {5, 9, false, false, false},  // no target, no level way points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.showStarAniLevel << ", level " << c.level);
        engine::Engine local;
        G::showStarAniLevel = c.showStarAniLevel;
        G::currentLevel = c.level;
        Rigidbody2D& torso = SpawnRider();
        Camera2DNew& camera = MakeCamera();
        auto& panel = GameObject::Create("InputPanel").AddComponent<game::InputPanel>();
        GameObject& chaser = GameObject::Create("BallSpawner");
        chaser.SetActive(false);
        if (c.chaser) panel.OrangutanSpawnOrBallSpawn = &chaser;
        if (c.target) {
            camera.target = &camera.gameObject();
            camera.wayPointsTR = {&WayPoint({30, 5, -20}), &WayPoint({10, 3, -8})};
            camera.duratime = 2;
        }
        local.RunFrame(kFrame);
        EXPECT_EQ(camera.objectToTrack.Get() == nullptr, c.flies);
        EXPECT_EQ(panel.canPlay, !c.flies) << "the controls wait for a fly-over";
        if (c.flies) {
            EXPECT_FALSE(chaser.activeSelf());
        }
        for (int i = 0; i < 130; ++i) local.RunFrame(kFrame);
        EXPECT_EQ(camera.objectToTrack.Get(), &torso) << "follows once a fly-over is over";
        EXPECT_TRUE(panel.canPlay);
        EXPECT_EQ(chaser.activeSelf(), c.chaser) << "the chase is let go with the controls";
    }
}

TEST_F(FlyOverTest, PassesTheWayPointsAtAnEvenSpeedThenFollows) {
    G::showStarAniLevel = 1;
    G::currentLevel = 1;
    Rigidbody2D& torso = SpawnRider();
    Camera2DNew& camera = MakeCamera();
    camera.target = &camera.gameObject();
    camera.pathType = engine::PathType::Linear;
    // 20 m from the camera's start at (0, 1, -10) in two legs of 10 m.
    camera.wayPointsTR = {&WayPoint({10, 1, -10}), &WayPoint({10, 11, -10})};
    camera.duratime = 2;
    Run(0.5f);
    ExpectNear(camera.transform().position(), {5, 1, -10}, 0.05f);
    Run(1);
    ExpectNear(camera.transform().position(), {10, 6, -10}, 0.05f);
    EXPECT_EQ(camera.objectToTrack.Get(), nullptr);
    Run(0.55f);
    ASSERT_EQ(camera.objectToTrack.Get(), &torso);
    ExpectNear(OffsetFrom(camera, torso), {0, 1, -5}, 1e-3f);

    // The second leg: no following while it runs, following again at its end.
    camera.waypointsTwo = {{20, 5, -12}};
    camera.duratimeTwo = 1;
    camera.DOPathTwo();
    Run(0.5f);
    EXPECT_EQ(camera.objectToTrack.Get(), nullptr);
    Run(0.55f);
    EXPECT_EQ(camera.objectToTrack.Get(), &torso);
}

TEST_F(FlyOverTest, TakesTheLevelFilesWayPointsWhenTheSceneGivesNone) {
    G::showStarAniLevel = 1;
    G::currentLevel = 3;
    MakeLevel({{60, 10, -30}, {0, 8, -20}});
    Rigidbody2D& torso = SpawnRider();
    Camera2DNew& camera = MakeCamera();
    engine.RunFrame(kFrame);
    ASSERT_EQ(camera.target.Get(), &camera.gameObject());
    ASSERT_EQ(camera.waypoints.size(), 2u);
    ExpectNear(camera.waypoints[0], {160, 10, -30}, 1e-4f);  // level file points are level-local
    ExpectNear(camera.waypoints[1], {100, 8, -20}, 1e-4f);
    EXPECT_GE(camera.duratime, Camera2DNew::kLevelFlyOverMinSeconds);
    EXPECT_LE(camera.duratime, Camera2DNew::kLevelFlyOverMaxSeconds);
    Run(camera.duratime - 0.1f);
    EXPECT_EQ(camera.objectToTrack.Get(), nullptr);
    Run(0.2f);
    EXPECT_EQ(camera.objectToTrack.Get(), &torso);
}

TEST_F(Camera2DNewTest, TheNitroWindIsTheSecondChildInRidesAndTheFirstInBattles) {
    Camera2DNew& camera = MakeCamera();
    for (const char* wind : {"BattleWind", "Wind"}) GameObject::Create(wind, &camera.transform());
    for (bool battle : {false, true}) {
        G::isBattle = battle;
        GameObject* wind = Camera2DNew::FindNitroWind();
        EXPECT_EQ(wind ? wind->name() : "", battle ? "BattleWind" : "Wind");
    }
}

// The real ride scene: the camera on "Main Camera" follows the smoothed torso of the rider the
// level start spawned.
using RideCamera = support::LaunchedGame;

TEST_F(RideCamera, FollowsThePlayersTorsoInTheRideScene) {
    G::firstTimePlayLevelOne = false;  // no throttle lesson holding the ride
    Prefs::SetInt("CurrentLevel", 1);
    LoadRide();
    for (int i = 0; i < 120; ++i) {
        G::isSpeedUp = true;
        engine.RunFrame(kFrame);
    }
    GameObject* cameraObject = GameObject::Find("Main Camera");
    ASSERT_NE(cameraObject, nullptr);
    const auto& camera = *cameraObject->GetComponent<Camera2DNew>();
    ASSERT_TRUE(camera.objectToTrack);
    const Rigidbody2D& torso = *camera.objectToTrack;
    EXPECT_EQ(torso.transform().parent()->parent()->gameObject().name(), "BikeAndCharacter(Clone)");
    const float t = camera.velocityAverage.Average().Length() / 13;
    ASSERT_GT(t, 0.3f) << "the rider is under way";
    // The scene's framing, zoomed out by the speed as the follow does it, and moved down and back
    // as far as its clearance of the buttons asks.
    const engine::Vec3 at{camera.Offset.x, camera.Offset.y + camera.SpeedZoomOffset.x * t - camera.clearDrop,
                          camera.Offset.z - camera.SpeedZoomOffset.y * t - camera.clearPull};
    ExpectNear(camera.transform().position() - torso.transform().position(), at, 1e-3f);
}

}  // namespace
