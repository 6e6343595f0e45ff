#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// What a playing voice does; every field may change while it plays.
struct VoiceSettings {
    float volume = 1;     // 0..1
    float pitch = 1;      // playback rate, 1 = the clip as recorded
    bool loop = false;    // cleared while playing, the current pass still ends
    bool mute = false;    // keeps running silently
    bool paused = false;  // holds its place
};

using VoiceId = std::uint32_t;  // 0 is no voice
inline constexpr VoiceId kNoVoice = 0;

// Where AudioSources play. Main thread only; a backend keeps its voices until they are stopped
// or a pass without looping has ended.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning.
    virtual VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False once stopped or its last pass has ended (a paused voice still counts as playing).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // The application went away (true) or came back: a device stops pulling sound meanwhile, and
    // every voice keeps its place.
    virtual void SetSuspended(bool /*suspended*/) {}
    // False where nothing is heard: clips then need only their length.
    virtual bool Audible() const { return true; }
};

}  // namespace engine
