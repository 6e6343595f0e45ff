/*
 * Plays game sounds through a recording backend and checks which clips start, when, at what volume
 * and whether they loop. Each test calls the manager, lets time pass with Run, then reads
 * backend.Plays() or Started() for the history of starts, or Voice() for the present state of one
 * sound. The switches in G and MusicManager are statics shared with the manager, so a test sets
 * the ones it depends on before it acts. The engine tests add a bike whose motor speed they write
 * by hand, which lets pitch and volume be compared with worked values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Layers.h"
#include "game/audio/selfAudioCheck.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeTemplate.h"
#include "tests/content/audio/AudioFixture.h"

using engine::AudioSource;
using engine::GameObject;
using game::MusicManager;
using G = game::GlobalValuesManager;

namespace {

using MusicManagerTest = audiotest::AudioFixture;

TEST_F(MusicManagerTest, MusicStartsAfterASecondAndFollowsItsSwitch) {
    G::musicOn = true;
    // The two runs bracket the one-second delay: nothing has started at 0.9 s, and at 1.1 s the
    // music has.
    Run(0.9f);
    EXPECT_TRUE(backend.Plays().empty());
    Run(0.2f);
    ASSERT_EQ(Started(), (std::vector<std::string>{Name(MusicManager::kMusic)}));
    EXPECT_TRUE(backend.Plays()[0].loop);
    EXPECT_FLOAT_EQ(backend.Plays()[0].volume, MusicManager::kMusicVolume);

    manager->PauseBKMusic();
    EXPECT_TRUE(Voice(MusicManager::kMusic)->paused);
    manager->StopBKMusic();
    // A paused voice can still be found, a stopped one cannot. Code that wants to resume must
    // therefore pause and not stop.
    EXPECT_FALSE(Voice(MusicManager::kMusic));

    G::musicOn = false;
    manager->PlayBkMusic();
    // Plays() keeps its history after a stop, so the count of 1 is the earlier start and shows
    // that this call added none.
    EXPECT_EQ(backend.Plays().size(), 1u);
}

TEST_F(MusicManagerTest, WithSoundOffOnlyTheMusicStarts) {
    G::soundOn = false;
    G::musicOn = true;
    // The brake sound is also held back while this is false. Setting it leaves soundOn as the
    // reason for its silence.
    MusicManager::canPlayBrakeSound = true;
    const std::vector<std::function<void()>> effects = {
        [&] { manager->PlayClickSound(); },
        [&] { manager->PlaySound(MusicManager::kStar, false, 1); },
        [&] { manager->PlayCoinCountingSound(MusicManager::kCoinCounting, true, 1); },
        [&] { manager->PlayLoudSound(MusicManager::kFlip, false); },
        [&] { manager->PlayDangQiSpeedUpSound(); },
        [&] { manager->PlayCountingSound(); },
        [&] { manager->PlayHeartbeat(); },
        [&] { manager->PlayEngineSound(); },
        [&] { manager->PlayEngineSoundBeforeStart(); },
        [&] { manager->PlayBrakeSound(); },
        [&] { manager->PlayCheerSound(); },
    };
    for (const auto& play : effects) play();
    manager->PlayBkMusic();
    // Comparing the whole history, and not just its last entry, catches an effect that slipped
    // through before the music.
    EXPECT_EQ(Started(), (std::vector<std::string>{Name(MusicManager::kMusic)}));
}

TEST_F(MusicManagerTest, FlipsAlternateAndRiderSoundsWaitOneAndAHalfSeconds) {
    manager->PlayLoudSound(MusicManager::kFlip, false);
    Run(1.0f);
    // Only 1.0 s has passed since the first flip, so both calls are dropped. The dropped flip must
    // not advance the alternation either: the next flip heard is kFlip, where a swap made here
    // would give kFlipOther again.
    manager->PlayLoudSound(MusicManager::kFlip, false);
    manager->PlayLoudSound(MusicManager::kInAir, false);
    EXPECT_EQ(Started(), (std::vector<std::string>{Name(MusicManager::kFlipOther)})) << "gated for 1.5 s";
    // Brings the time since the first flip to 1.6 s, just past the gate.
    Run(0.6f);
    manager->PlayLoudSound(MusicManager::kFlip, false);
    Run(1.6f);
    manager->PlayLoudSound(MusicManager::kFlip, false);
    EXPECT_EQ(Started(), (std::vector<std::string>{Name(MusicManager::kFlipOther), Name(MusicManager::kFlip),
                                                   Name(MusicManager::kFlipOther)}));

    // A result screen blocks flips without closing the gate for the next sound.
    Run(1.6f);
    G::isOverPanelShow = true;
    manager->PlayLoudSound(MusicManager::kFlip, false);
    EXPECT_FALSE(MusicManager::hasLoudSound);
    G::isOverPanelShow = false;
    // No time passes between the blocked flip and this call, so it would be dropped if that flip
    // had closed the gate.
    manager->PlayLoudSound(MusicManager::kInAir, false);
    EXPECT_EQ(Started().back(), Name(MusicManager::kInAir));

    manager->MutePlayerLoudSound();
    EXPECT_FALSE(Voice(MusicManager::kInAir));
}

// One sound request: the volume handed to PlaySound and the volume the backend must receive. The
// two differ where a clip has a volume of its own, as when kCrash is asked for at 0.2 and plays at
// 1, while kLanding plays at the 0.7 it was asked for.
struct VolumeCase {
    int id;
    float asked;
    float played;
};

TEST_F(MusicManagerTest, EachEffectGetsANewPlayerAtItsVolume) {
    const VolumeCase cases[] = {{MusicManager::kCountdown, 1, MusicManager::kCountdownVolume},
                                {MusicManager::kStar, 1, MusicManager::kStarVolume},
                                {MusicManager::kCrash, 0.2f, 1},
                                {MusicManager::kLanding, 0.7f, 0.7f}};
    for (const VolumeCase& c : cases) {
        // Only the countdown loops, so that PauseSound below finds a looping first player to
        // change.
        manager->PlaySound(c.id, c.id == MusicManager::kCountdown, c.asked);
        EXPECT_FLOAT_EQ(backend.Plays().back().volume, c.played) << "sound " << c.id;
    }
    // Each call adds an AudioSource to the one "Sound" object instead of reusing the last, so four
    // cases leave four components and four live voices.
    EXPECT_EQ(GameObject::Find("Sound")->GetComponents<AudioSource>().size(), std::size(cases));
    EXPECT_EQ(backend.VoiceCount(), std::size(cases)) << "they overlap";

    // A fifth player that loops as well. Without it the test could not tell stopping the first
    // loop from stopping them all.
    manager->PlaySound(MusicManager::kTimeCounter, true, 1);
    manager->PauseSound();
    EXPECT_FALSE(Voice(MusicManager::kCountdown)->loop) << "the first player stops looping";
    EXPECT_TRUE(Voice(MusicManager::kTimeCounter)->loop) << "the others go on";
}

TEST_F(MusicManagerTest, CrashSoundIsOneOfThreeWithEqualChance) {
    constexpr int kDraws = 300;
    for (int i = 0; i < kDraws; ++i) manager->PlaySound(MusicManager::kCrash, false, 1);
    std::map<std::string, int> counts;
    for (const std::string& name : Started()) ++counts[name];
    ASSERT_EQ(counts.size(), 3u);
    for (int clip = MusicManager::kCrash; clip < MusicManager::kCrash + MusicManager::kCrashVariants; ++clip) {
        // With equal chances each clip is expected 100 times in 300 draws, with a spread of about
        // 8. The bound of 75 lies some three spreads below that, loose enough for chance but not
        // for a clearly uneven choice.
        EXPECT_GT(counts[Name(clip)], kDraws / 4) << Name(clip);
    }
}

TEST_F(MusicManagerTest, CoinCountingStopsLoopingOnTheNewestPlayer) {
    manager->PlayCoinCountingSound(MusicManager::kCoinCounting, true, 0.5f);
    // Taken straight after the call, so the last live voice is the one this call started.
    const engine::VoiceId first = backend.LiveVoices().back();
    manager->PlayCoinCountingSound(MusicManager::kCoinCounting, true, 10);
    const engine::VoiceId second = backend.LiveVoices().back();
    // The first call's 0.5 s has run out and the second's 10 s has not, yet the second voice is
    // the one that stops looping. The timed stop acts on the player that is newest when it fires,
    // not on the one it was started with.
    Run(0.6f);
    EXPECT_TRUE(backend.Settings(first)->loop);
    EXPECT_FALSE(backend.Settings(second)->loop);
}

TEST_F(MusicManagerTest, BrakeSoundWaitsForTheGroundThenPlaysOnceThenLoops) {
    MusicManager::canPlayBrakeSound = false;
    manager->PlayBrakeSound();
    EXPECT_TRUE(backend.Plays().empty()) << "in the air";

    MusicManager::canPlayBrakeSound = true;
    manager->PlayBrakeSound();
    // A repeated call while the brake sounds adds nothing, so callers may ask again and again.
    manager->PlayBrakeSound();
    ASSERT_EQ(backend.Plays().size(), 1u);
    EXPECT_FALSE(backend.Plays()[0].loop);
    manager->MuteBrakeSound();
    EXPECT_TRUE(Voice(MusicManager::kBrake)->mute);
    // The mute is what lets this call start a second play, now looping and audible. The voice
    // found afterwards is unmuted, so the mute does not carry over.
    manager->PlayBrakeSound();
    EXPECT_EQ(backend.Plays().size(), 2u);
    EXPECT_TRUE(Voice(MusicManager::kBrake)->loop);
    EXPECT_FALSE(Voice(MusicManager::kBrake)->mute);
}

TEST_F(MusicManagerTest, EngineStartSoundOncePerScene) {
    // An empty scene is enough: loading it takes away the objects of the current one, which is
    // what the second half checks.
    engine::Resources::RegisterScene("AudioNextScene", [] {});
    manager->PlayEngineSoundBeforeStart();
    manager->PlayEngineSoundBeforeStart();
    manager->PlayClickSound();
    // Looped, so the clip cannot run out by itself and its absence after the load must come from
    // the scene change.
    manager->PlaySound(MusicManager::kWin, true, 1);
    EXPECT_EQ(Started(), (std::vector<std::string>{Name(MusicManager::kEngineBeforeStart), Name(MusicManager::kClick),
                                                   Name(MusicManager::kWin)}));
    manager->MuteEngineSoundBeforeStart();
    EXPECT_TRUE(Voice(MusicManager::kEngineBeforeStart)->mute);

    engine.LoadSceneNow("AudioNextScene");
    EXPECT_TRUE(GameObject::Find("ClickSound")) << "persistent";
    EXPECT_FALSE(GameObject::Find("Sound"));
    EXPECT_FALSE(Voice(MusicManager::kWin)) << "a scene's players stop with it";
    // The second call in the first scene was dropped. Being heard again here shows that the
    // once-only mark is cleared by the scene change.
    manager->PlayEngineSoundBeforeStart();
    EXPECT_EQ(Started().back(), Name(MusicManager::kEngineBeforeStart));
}

TEST_F(MusicManagerTest, CheerPlaysAtFullVolumeAndMutesWithClearErrors) {
    engine::LogCapture log;
    manager->MuteCheerSound();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cheerSoundObj为空"));
    manager->PlayCheerSound();
    EXPECT_FLOAT_EQ(backend.Plays().back().volume, 1);
    manager->MuteCheerSound();
    // Muting turns the volume down but leaves the voice alive. Voice() still finds it, which the
    // dereference here relies on.
    EXPECT_FLOAT_EQ(Voice(MusicManager::kCheer)->volume, 0);
}

TEST_F(MusicManagerTest, AClipOutsideTheListIsAnErrorAndCreatesNothing) {
    // The two ids just outside the valid range, one below the first clip and one past the last.
    for (int id : {-1, game::kGameClipCount}) {
        EXPECT_THROW(manager->PlaySound(id, false, 1), std::out_of_range) << id;
    }
    EXPECT_FALSE(GameObject::Find("Sound"));
    // The bound must come from the list in use: kCheer is a valid game clip id but lies beyond
    // these three entries.
    manager->clipList = []() -> const std::vector<engine::AudioClipPtr>& {
        // Static because the lambda returns a reference, which has to stay valid after the call.
        static const std::vector<engine::AudioClipPtr> shortList(3);
        return shortList;
    };
    EXPECT_THROW(manager->PlayCheerSound(), std::out_of_range);
}

// Only a backend that is heard gets the samples; a silent one must not pay for making them.
TEST_F(MusicManagerTest, ClipsCarrySamplesOnlyWhereTheyAreHeard) {
    struct HeardBackend : engine::SilentAudioBackend {
        bool Audible() const override { return true; }
    };
    EXPECT_TRUE(manager->Clip(MusicManager::kCheer)->samples.empty());
    HeardBackend heard;
    // Declared after the backend it refers to, so it is destroyed first.
    const engine::ScopedAudioBackend use(heard);
    const engine::AudioClipPtr& clip = manager->Clip(MusicManager::kCheer);
    EXPECT_FALSE(clip->samples.empty());
    // Both forms of a clip must have the same length, or the time at which a sound ends would
    // depend on the backend.
    EXPECT_EQ(clip->Frames(), game::SilentGameClip(MusicManager::kCheer)->Frames());
}

TEST_F(MusicManagerTest, SelfAudioCheckSilencesItsPlayerWithinAFrame) {
    GameObject& object = GameObject::Create("River");
    auto& player = object.AddComponent<AudioSource>();
    object.AddComponent<game::selfAudioCheck>();
    player.clip = game::GameClips()[MusicManager::kBrake];
    player.SetLoop(true);
    player.Play();
    // A frame with the sound on comes first, to show that the component leaves the volume at 1
    // until the switch changes.
    Run(audiotest::kFrame);
    EXPECT_FLOAT_EQ(player.volume(), 1);
    G::soundOn = false;
    Run(audiotest::kFrame);
    EXPECT_FLOAT_EQ(Voice(MusicManager::kBrake)->volume, 0);
    // The player is silenced but keeps playing, so its position is not lost as it would be by a
    // stop.
    EXPECT_TRUE(player.isPlaying());
}

// ---- the engine ----

class EngineSoundTest : public audiotest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        GameObject& unit = GameObject::Create("BikeAndCharacter(Clone)");
        bike = &game::BuildBike(unit, game::BikeGeometry{}, game::kPlayerLayer);
        bike->SetEnabled(false);  // the motor speed is the test's to set
    }
    // Like EngineVolume, dereferences the voice unchecked, so the engine sound must have been
    // started first.
    float EnginePitch() const { return Voice(MusicManager::kEngine)->pitch; }
    float EngineVolume() const { return Voice(MusicManager::kEngine)->volume; }
    // Belongs to the object made in SetUp and must not be used once that object is destroyed.
    game::Bike* bike = nullptr;
};

// A motor speed and throttle with the pitch they settle at. The held rows fit 0.8 + speed *
// 0.00008 with a ceiling of 2: 7500 gives 1.4, 14000 gives 1.92, and 20000 would give 2.4 but
// stops at 2. With the throttle released, 20000 gives 1.
struct PitchCase {
    float motorSpeed;
    bool throttle;
    float pitch;
};

TEST_F(EngineSoundTest, PitchFollowsTheMotorSpeedWhileTheThrottleIsHeld) {
    const PitchCase cases[] = {
        {7500, true, 1.4f}, {20000, true, 2}, {14000, true, 1.92f}, {0, true, 0.8f}, {20000, false, 1}};
    manager->PlayEngineSound();
    for (const PitchCase& c : cases) {
        bike->motorSpeed = c.motorSpeed;
        G::isSpeedUp = c.throttle;
        // The pitch eases towards its target, so each case needs time to settle. At about 40 % of
        // the gap closed per quarter second, 6 s leaves 0.6 to the power 24, some five millionths,
        // far inside the tolerance.
        Run(6);
        EXPECT_NEAR(EnginePitch(), c.pitch, 2e-3f) << c.motorSpeed << (c.throttle ? " held" : " released");
        EXPECT_NEAR(EngineVolume(), MusicManager::kEngineVolume, 1e-3f);
    }
    MusicManager::shouldLowEngineSound = true;
    Run(6);
    EXPECT_NEAR(EngineVolume(), MusicManager::kLowEngineVolume, 1e-3f) << "a hazard is near";
}

TEST_F(EngineSoundTest, PitchMovesGraduallyTowardsItsTarget) {
    manager->PlayEngineSound();
    bike->motorSpeed = 20000;
    G::isSpeedUp = true;
    // Short enough to catch the pitch on its way: a jump straight to the target of 2 would break
    // the upper bound.
    Run(0.25f);
    EXPECT_GT(EnginePitch(), 1.2f);
    EXPECT_LT(EnginePitch(), 1.6f) << "a quarter second closes about 40 % of the way";
}

TEST_F(EngineSoundTest, MutedEngineStaysSilentUntilStartedAgain) {
    manager->PlayEngineSound();
    Run(1);
    manager->MuteEngineSound();
    Run(3);
    // Had the update gone on easing the volume towards kEngineVolume, 3 s would have brought it
    // back. An exact zero shows that the mute holds.
    EXPECT_EQ(EngineVolume(), 0);

    MusicManager::canPlayEngineSound = false;  // the pause screen forbids it
    manager->PlayEngineSound();
    Run(1);
    EXPECT_EQ(EngineVolume(), 0);

    // Lifts the ban and makes the manager forget its engine object, so the next PlayEngineSound
    // starts a second play instead of reviving the muted one.
    manager->RefreshEngineSound();
    EXPECT_TRUE(MusicManager::canPlayEngineSound);
    manager->PlayEngineSound();
    EXPECT_EQ(backend.Plays().size(), 2u) << "the forgotten engine object is made again";
    Run(3);
    EXPECT_NEAR(EngineVolume(), MusicManager::kEngineVolume, 1e-2f);
}

TEST_F(EngineSoundTest, MissingBikeIsLoggedAndTheLastSpeedKept) {
    manager->PlayEngineSound();
    bike->motorSpeed = 7500;
    G::isSpeedUp = true;
    Run(6);
    GameObject::Destroy(&bike->gameObject());
    // Lets the destroy take effect, so the 6 s captured below run wholly without a bike.
    Run(audiotest::kFrame);
    engine::LogCapture log;
    Run(6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error in UpdateEngineSoundVolume: "));
    // 1.4 is the pitch for 7500. Treating the missing bike as standing still would have let it
    // sink to 0.8.
    EXPECT_NEAR(EnginePitch(), 1.4f, 2e-3f);
}

}  // namespace
