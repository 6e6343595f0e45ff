/*
 * Checks how an audio source turns its calls into voices, using a backend that records plays
 * instead of sounding them. The tests act on the source, advance engine time in 0.01 s frames
 * where a clip has to progress, then ask either the source or the backend what is live. Clip
 * lengths are chosen so that a pass ends between two checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

AudioClipPtr Clip(const char* name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    // The sample count sets the length: 1 second at 1000 Hz is 1000 samples. The constant value is
    // never looked at.
    clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.25f);
    return clip;
}

class AudioSourceTest : public support::EngineFixture {
protected:
    void Run(float seconds) { EngineFixture::Run(seconds, 0.01f); }
    // Settings of the last voice in the backend's live list, or nothing when none is live, so
    // callers assert on it before dereferencing.
    std::optional<VoiceSettings> Voice() const {
        auto live = backend.LiveVoices();
        if (live.empty()) return std::nullopt;
        return backend.Settings(live.back());
    }

    // Members initialize in declaration order, so the recording backend is obtained before the
    // source is created.
    SilentAudioBackend& backend = RecordSound();
    AudioSource& source = GameObject::Create("Player").AddComponent<AudioSource>();
    AudioClipPtr second = Clip("second", 1);
};

TEST_F(AudioSourceTest, OneShotPassEndsLoopKeepsGoingUntilLoopingStops) {
    source.clip = second;
    source.Play();
    Run(0.5f);
    EXPECT_TRUE(source.isPlaying());
    Run(0.6f);
    EXPECT_FALSE(source.isPlaying()) << "a one-second clip is over after 1.1 s";

    source.SetLoop(true);
    source.Play();
    // 2.3 s is inside the third pass. With looping off that pass still finishes, so the source
    // plays at 2.9 s and has stopped by 3.1 s.
    Run(2.3f);
    EXPECT_TRUE(source.isPlaying());
    source.SetLoop(false);
    Run(0.6f);
    EXPECT_TRUE(source.isPlaying()) << "the pass that was running at 2.3 s ends at 3 s";
    Run(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndChangesReachThePlayingVoice) {
    source.clip = second;
    source.Play();
    Run(0.4f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Five seconds is far longer than the clip; if paused time counted, the voice would be over
    // before UnPause.
    Run(5);
    source.UnPause();
    Run(0.5f);
    EXPECT_TRUE(source.isPlaying()) << "0.9 s of the clip have played";
    source.SetVolume(0.3f);
    source.SetPitch(1.7f);
    source.SetMute(true);
    ASSERT_TRUE(Voice());
    EXPECT_FLOAT_EQ(Voice()->volume, 0.3f);
    EXPECT_FLOAT_EQ(Voice()->pitch, 1.7f);
    EXPECT_TRUE(Voice()->mute) << "muted, still playing";
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopAndDisableEndEverything) {
    source.clip = second;
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(Clip("extra", 3), 0.5f);
    source.Play();
    // The three plays are the main clip, the one-shot at 0.5 * 0.5 = 0.25, and the main clip
    // again. No time passes in this test, so voices disappear through calls alone, not by reaching
    // their end.
    ASSERT_EQ(backend.Plays().size(), 3u);
    EXPECT_EQ(backend.Plays()[1].clip, "extra");
    EXPECT_FLOAT_EQ(backend.Plays()[1].volume, 0.25f) << "one-shots scale the source volume";
    EXPECT_EQ(backend.VoiceCount(), 2u) << "Play replaced the main voice, not the one-shot";

    source.Stop();
    EXPECT_EQ(backend.VoiceCount(), 0u);

    source.Play();
    source.SetEnabled(false);
    EXPECT_EQ(backend.VoiceCount(), 0u);
    source.Play();
    EXPECT_EQ(backend.Plays().size(), 4u) << "a disabled source plays nothing";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDestroyStops) {
    GameObject& object = GameObject::Create("Chase");
    // Deactivated before the component is added, so the clip, playOnAwake and loop are all set by
    // the time activation starts playback.
    object.SetActive(false);
    auto& chase = object.AddComponent<AudioSource>();
    chase.clip = second;
    chase.playOnAwake = true;
    chase.SetLoop(true);
    object.SetActive(true);
    EXPECT_TRUE(chase.isPlaying());
    ASSERT_EQ(backend.Plays().size(), 1u);
    EXPECT_TRUE(backend.Plays()[0].loop);
    GameObject::Destroy(&object);
    // One frame is run after Destroy before the count is checked. The clip loops, so it could not
    // have ended by itself.
    Run(0.01f);
    EXPECT_EQ(backend.VoiceCount(), 0u);
}

}  // namespace
