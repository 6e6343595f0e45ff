#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRide.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/replay/BestRuns.h"
#include "game/replay/Ghost.h"
#include "game/replay/GhostTrack.h"
#include "game/replay/ReplayRider.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderLookup.h"
#include "scenes/Scenes.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"

namespace {

using game::GhostTrack;

GhostTrack TwoPartTrack() {
    GhostTrack t;
    t.parts = {{"Bike/Art", 0.1f}, {"Bike/FrontWheel/Art", 0.2f}};
    t.startFrame = 1;
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(i);
        t.poses.push_back({x, 1, 350 + 10.0f * static_cast<float>(i)});
        t.poses.push_back({x + 1, 2, 0});
    }
    return t;
}

TEST(GhostTrackTest, PosesBetweenSamplesAndTheWayBackRound) {
    const GhostTrack t = TwoPartTrack();
    EXPECT_EQ(t.SampleCount(), 4u);
    // Frame 2 is half way from sample 0 (frame 1) to sample 1 (frame 3); the angle goes 350 -> 360,
    // not back through 180.
    const GhostTrack::Pose half = t.At(0, 2);
    EXPECT_FLOAT_EQ(half.x, 0.5f);
    EXPECT_FLOAT_EQ(half.angle, 355);
    EXPECT_EQ(t.At(1, 100), (GhostTrack::Pose{4, 2, 0}));  // the last sample after the end
    EXPECT_DOUBLE_EQ(t.SecondsToReach(0, 2, 0.5f), (1 + 2 * 2) * 0.5);
    EXPECT_DOUBLE_EQ(t.SecondsToReach(t.PartNamed("Bike/FrontWheel/Art"), 2, 0.5f), (1 + 1 * 2) * 0.5);
    EXPECT_LT(t.SecondsToReach(0, 9, 0.5f), 0);
}

TEST(GhostTrackTest, ReadsBackAndRefusesDamage) {
    const std::string bytes = game::EncodeGhostTrack(TwoPartTrack());
    EXPECT_EQ(game::DecodeGhostTrack(bytes), TwoPartTrack());
    std::string flipped = bytes;
    flipped[20] ^= 1;
    for (const std::string& bad : {bytes.substr(0, bytes.size() - 3), flipped, std::string("NRRP"), std::string()}) {
        EXPECT_THROW(game::DecodeGhostTrack(bad, "g"), game::ReplayError) << bad.size();
    }
}

game::BestRun RunOf(int level, const std::string& result, float time) {
    game::BestRun run;
    run.replay.level = level;
    run.replay.recorded = {result, "none", time, 100, 10};
    run.replay.Append({true, false, false, false, false});
    run.ghost = TwoPartTrack();
    return run;
}

// Only finishes are kept, a faster one replaces the kept one, and damaged files mean no best run.
class BestRunsTest : public support::EngineFixture {};

TEST_F(BestRunsTest, KeepsTheFastestFinish) {
    support::ScratchFolder profile;
    const game::BestRuns best(profile.path());
    EXPECT_FALSE(best.Offer(RunOf(4, "crashed", 5)));
    EXPECT_FALSE(best.Load(4));
    EXPECT_TRUE(best.Offer(RunOf(4, "finished", 30)));
    EXPECT_FALSE(best.Offer(RunOf(4, "finished", 31)));
    EXPECT_TRUE(best.Offer(RunOf(4, "finished", 29.5f)));
    ASSERT_TRUE(best.Load(4));
    EXPECT_FLOAT_EQ(best.Load(4)->replay.recorded.time, 29.5f);
    EXPECT_EQ(best.Load(4)->ghost, TwoPartTrack());

    engine::LogCapture log;
    std::ofstream(best.GhostFile(4), std::ios::trunc) << "not a ghost";
    EXPECT_FALSE(best.Load(4));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, best.GhostFile(4).string()));
    // A damaged best run is beaten by any finish.
    EXPECT_TRUE(best.Offer(RunOf(4, "finished", 40)));
}

class GhostRideTest : public support::LaunchedGame {
protected:
    static constexpr int kLevel = 3;

    // The level's ride in this engine, recorded; then a fresh game to ride it again in.
    game::BestRun RecordRide() {
        game::BestRun run;
        const app::Options options =
            app::ParseCommandLine({"--headless", "--autopilot", "--level", std::to_string(kLevel)});
        app::RunHeadlessRide(engine, options, nullptr, &run);
        Restart();
        Launch();
        return run;
    }
};

// The ghost of a ride, with that very ride replayed beside it, is where the rider is on every
// sampled frame, and the gap at each checkpoint is under a sample's time.
TEST_F(GhostRideTest, TheGhostOfARideRidesWhereItWent) {
    auto best = std::make_shared<const game::BestRun>(RecordRide());
    ASSERT_GT(best->ghost.parts.size(), 5u);
    Ride(kLevel);
    Frame(0);
    game::ReplayRider::Attach(std::make_shared<const game::Replay>(best->replay));
    game::Ghost& ghost = game::Ghost::Attach(best);
    engine::GameObject* unit = game::riders::PlayerUnit();
    ASSERT_TRUE(unit);
    const int checks[] = {1, 61, 301, 601};  // frames run: the ghost showed sample (n - 1) / 2
    int ran = 0;
    for (int frames : checks) {
        while (ran < frames) Frame(), ++ran;
        const auto& pieces = ghost.transform().children();
        ASSERT_EQ(pieces.size(), best->ghost.parts.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            engine::Transform* real = unit->transform().Find(best->ghost.parts[i].path);
            ASSERT_TRUE(real) << best->ghost.parts[i].path;
            EXPECT_EQ(pieces[i]->position().x, real->position().x) << frames << " " << best->ghost.parts[i].path;
            EXPECT_EQ(pieces[i]->position().y, real->position().y) << frames << " " << best->ghost.parts[i].path;
        }
    }
    while (!game::GlobalValuesManager::isFinish && ran < 60 * 60) Frame(), ++ran;
    EXPECT_GT(ghost.checkpointsPassed(), 0);
    EXPECT_LE(std::abs(ghost.lastGap()), GhostTrack::kFramesPerSample * best->replay.frameTime);

    engine.input().OnKeyEvent("g", true);
    Frame();
    EXPECT_FALSE(ghost.shown());
    EXPECT_FALSE(ghost.transform().GetChild(0)->gameObject().activeSelf());
}

}  // namespace
