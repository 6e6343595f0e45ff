#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend without a device: voices advance on the engine's unscaled clock, so a pass without
// looping ends when it would have ended aloud. With recording on it keeps every start, for tests.
class SilentAudioBackend : public AudioBackend {
public:
    enum class Recording { On, Off };

    struct Play {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        bool mute;
        double time;  // unscaled engine seconds
    };

    explicit SilentAudioBackend(Recording recording = Recording::On) : recording_(recording) {}

    VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetSuspended(bool suspended) override { suspended_ = suspended; }
    bool suspended() const { return suspended_; }
    bool Audible() const override { return false; }

    const std::vector<Play>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // The settings of a voice that is still playing.
    std::optional<VoiceSettings> Settings(VoiceId voice) const;
    std::optional<std::string> ClipOf(VoiceId voice) const;
    // The voices still playing, oldest first.
    std::vector<VoiceId> LiveVoices() const;
    size_t VoiceCount() const { return LiveVoices().size(); }

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceSettings settings;
        double position = 0;  // clip seconds
        double lastClock = 0;
    };
    // Brings the voice to the present; false when its pass has ended.
    bool Advance(Voice& voice) const;
    Voice* Live(VoiceId voice) const;

    Recording recording_;
    std::vector<Play> plays_;
    mutable std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    bool suspended_ = false;
};

}  // namespace engine
