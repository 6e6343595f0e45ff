#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "content/audio/GameClips.h"
#include "game/audio/MusicManager.h"

using game::MusicManager;

namespace {

float LargestStep(const std::vector<float>& s) {
    float largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    return largest;
}

TEST(GameClips, EveryClipIsAudibleFiniteAndWithinFullScale) {
    const auto& clips = game::GameClips();
    ASSERT_EQ(clips.size(), static_cast<size_t>(game::kGameClipCount));
    std::set<std::string> names;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        ASSERT_FALSE(clip->samples.empty());
        EXPECT_GT(clip->sampleRate, 0);
        float peak = 0;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        names.insert(clip->name);
    }
    EXPECT_EQ(names.size(), clips.size()) << "names tell the clips apart";
}

TEST(GameClips, SameOnEveryRun) {
    for (int index : {MusicManager::kMusic, MusicManager::kEngine, MusicManager::kCrash + 1, MusicManager::kCheer}) {
        EXPECT_EQ(game::MakeGameClip(index)->samples, game::GameClips()[static_cast<size_t>(index)]->samples) << index;
    }
    EXPECT_THROW(game::MakeGameClip(game::kGameClipCount), std::out_of_range);
}

// A silent run times its sounds by these: a length apart from the made clip's would end a sound
// at another frame than a heard run does.
TEST(GameClips, SilentClipIsTheMadeClipWithoutItsSamples) {
    for (int index = 0; index < game::kGameClipCount; ++index) {
        const engine::AudioClip& made = *game::GameClips()[static_cast<size_t>(index)];
        const engine::AudioClip& silent = *game::SilentGameClip(index);
        SCOPED_TRACE(made.name);
        EXPECT_EQ(silent.name, made.name);
        EXPECT_EQ(silent.sampleRate, made.sampleRate);
        EXPECT_EQ(silent.Frames(), made.samples.size());
        EXPECT_TRUE(silent.samples.empty());
    }
    EXPECT_THROW(game::SilentGameClip(game::kGameClipCount), std::out_of_range);
}

// A looping clip's last sample runs into its first with no bigger jump than the sound makes anyway.
// The worker and the sounds that play before it got to their clip ask for the same clips at once:
// each is made once, and everyone gets that one.
TEST(GameClips, EachClipIsMadeOnceWhoeverAsksFirst) {
    game::PrepareGameClips();
    constexpr int kAskers = 4;
    std::vector<std::vector<const engine::AudioClip*>> seen(kAskers);
    std::vector<std::thread> askers;
    askers.reserve(kAskers);
    for (int a = 0; a < kAskers; ++a) {
        askers.emplace_back([&seen, a] {
            for (int i = game::kGameClipCount - 1; i >= 0; --i) seen[a].push_back(game::GameClip(i).get());
        });
    }
    for (std::thread& t : askers) t.join();
    const auto& all = game::GameClips();
    for (int a = 0; a < kAskers; ++a) {
        for (int i = 0; i < game::kGameClipCount; ++i) {
            EXPECT_EQ(seen[a][static_cast<size_t>(game::kGameClipCount - 1 - i)], all[static_cast<size_t>(i)].get())
                << "clip " << i << " for asker " << a;
        }
    }
    EXPECT_THROW(game::GameClip(-1), std::out_of_range);
    EXPECT_THROW(game::GameClip(game::kGameClipCount), std::out_of_range);
}

TEST(GameClips, LoopsJoinWithoutAClick) {
    for (int index : {MusicManager::kMusic, MusicManager::kTimeCounter, MusicManager::kEngine, MusicManager::kBrake,
                      MusicManager::kHeartbeat, MusicManager::kCoinCounting}) {
        const std::vector<float>& s = game::GameClips()[static_cast<size_t>(index)]->samples;
        EXPECT_LE(std::fabs(s.front() - s.back()), LargestStep(s))
            << game::GameClips()[static_cast<size_t>(index)]->name;
    }
}

// One-shots fade in and out, so starting and ending them clicks no more than looping does.
TEST(GameClips, OneShotsStartAndEndQuietly) {
    constexpr float kEdgeLevel = 0.05f;
    for (int index : {MusicManager::kFail, MusicManager::kCrash, MusicManager::kLanding, MusicManager::kSpeedUp,
                      MusicManager::kExplosion, MusicManager::kCheer, MusicManager::kEngineBeforeStart}) {
        const std::vector<float>& s = game::GameClips()[static_cast<size_t>(index)]->samples;
        EXPECT_LT(std::fabs(s.front()), kEdgeLevel) << game::GameClips()[static_cast<size_t>(index)]->name;
        EXPECT_LT(std::fabs(s.back()), kEdgeLevel) << game::GameClips()[static_cast<size_t>(index)]->name;
    }
}

}  // namespace
