/*
 * Checks the mixer by the samples it puts out. Each test starts voices on short clips, pulls a few
 * frames through MixLeft and compares the left channel with values worked out by hand. Voices move
 * on by the frames mixed, not by a clock, so the size of one call decides which sample the next
 * call begins with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioMixer;
using engine::VoiceSettings;

namespace {

AudioClipPtr Ramp(int rate, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = rate;
    clip->samples = std::move(samples);
    return clip;
}

// Left channel of a mix of `frames` frames.
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    // Filled with 99 so that a sample Mix fails to overwrite, or adds to, stands out; silence has
    // to be written as zeros.
    std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels, 99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (size_t i = 0; i < out.size(); i += AudioMixer::kChannels) {
        EXPECT_EQ(out[i], out[i + 1]) << "both channels carry the voice";
        left.push_back(out[i]);
    }
    return left;
}

struct PitchCase {
    const char* what;
    int clipRate, outputRate;
    float pitch, volume;
    std::vector<float> expected;  // first six output frames
};

// A voice moves pitch * clipRate / outputRate clip samples per output frame. At pitch 1 from 8000
// to 16000 that is 0.5, so frame 1 falls between 0.0 and 0.1 and reads 0.05. At pitch 2 the
// positions are 0, 2, 4, 6, then 8, which is past the eight samples and gives silence.
class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, ResamplesWithLinearInterpolation) {
    const PitchCase& c = GetParam();
    AudioMixer mixer(c.outputRate);
    VoiceSettings s;
    s.pitch = c.pitch;
    s.volume = c.volume;
    mixer.Start(Ramp(c.clipRate, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}), s);
    std::vector<float> left = MixLeft(mixer, 6);
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(left[i], c.expected[i], 1e-6f) << c.what << " frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixerPitch,
    ::testing::Values(
        PitchCase{"as recorded", 8000, 8000, 1, 1, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        PitchCase{"pitch 2 skips every other sample", 8000, 8000, 2, 1, {0.0f, 0.2f, 0.4f, 0.6f, 0, 0}},
        PitchCase{"pitch 0.5 interpolates halfway", 8000, 8000, 0.5f, 1, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},
        PitchCase{"device twice the clip rate", 8000, 16000, 1, 1, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},
        PitchCase{"volume scales", 8000, 8000, 1, 0.5f, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}}));

TEST(AudioMixer, LoopWrapsSeamlesslyAndClearingLoopLetsThePassEnd) {
    AudioMixer mixer(8000);
    VoiceSettings s;
    s.loop = true;
    auto id = mixer.Start(Ramp(8000, {0.1f, 0.2f, 0.3f, 0.4f}), s);
    // Six frames over four samples end two samples into the second pass, so the next mix has just
    // 0.3 and 0.4 left to play.
    EXPECT_EQ(MixLeft(mixer, 6), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}));
    s.loop = false;
    mixer.Update(id, s);
    EXPECT_TRUE(mixer.IsPlaying(id)) << "the current pass goes on";
    EXPECT_EQ(MixLeft(mixer, 4), (std::vector<float>{0.3f, 0.4f, 0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixer, PauseHoldsThePlaceMuteKeepsRunning) {
    AudioMixer mixer(8000);
    VoiceSettings s;
    auto id = mixer.Start(Ramp(8000, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}), s);
    MixLeft(mixer, 2);
    s.paused = true;
    mixer.Update(id, s);
    // Pausing silences the very next buffer without a ramp, and the position stays at the third
    // sample.
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0, 0}));
    s.paused = false;
    s.mute = true;
    mixer.Update(id, s);
    MixLeft(mixer, 2);  // 0.3, 0.4 silently (the gain ramps down over this buffer)
    s.mute = false;
    mixer.Update(id, s);
    std::vector<float> left = MixLeft(mixer, 2);
    // The gain climbs from 0 to 1 across the two-frame buffer: 0.5 at the first frame, 1 at the
    // second. The samples are the fifth and sixth because the muted buffer used up the third and
    // fourth.
    EXPECT_NEAR(left[0], 0.5f * 0.5f, 1e-6f) << "ramping back up from silence, from where muting left it";
    EXPECT_NEAR(left[1], 0.6f, 1e-6f);
}

TEST(AudioMixer, SumsVoicesAndLimitsTheSum) {
    AudioMixer mixer(8000);
    VoiceSettings s;
    mixer.Start(Ramp(8000, {0.2f, 0.9f}), s);
    mixer.Start(Ramp(8000, {0.3f, 0.9f}), s);
    std::vector<float> left = MixLeft(mixer, 2);
    EXPECT_NEAR(left[0], 0.5f, 1e-6f) << "below the knee the sum is exact";
    EXPECT_GT(left[1], AudioMixer::kLimiterKnee);
    EXPECT_LT(left[1], 1.0f) << "1.8 bent back inside full scale";
    // The bound holds for negative sums too, and allows exactly 1.0, which a very large input may
    // round to.
    for (float x : {-5.0f, -1.0f, 0.9f, 3.0f, 100.0f}) EXPECT_LE(std::fabs(AudioMixer::Limit(x)), 1.0f) << x;
    EXPECT_LT(AudioMixer::Limit(0.9f), AudioMixer::Limit(1.2f)) << "louder stays louder";
}

TEST(AudioMixer, StopAndEmptyClipsEndVoices) {
    AudioMixer mixer(8000);
    auto stopped = mixer.Start(Ramp(8000, {0.5f, 0.5f}), {});
    auto empty = mixer.Start(Ramp(8000, {}), {});
    auto none = mixer.Start(nullptr, {});
    mixer.Stop(stopped);
    // Mixing comes before the IsPlaying checks, so an empty clip's voice may end either at Start
    // or during the first mix. The null clip must also be accepted and add no sound.
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(stopped) || mixer.IsPlaying(empty) || mixer.IsPlaying(none));
}

}  // namespace
