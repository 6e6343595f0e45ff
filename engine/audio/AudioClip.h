#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono float samples in [-1, 1] at its own sample rate. Where nothing is heard a
// clip may carry only its length (no samples), which is all a silent backend needs to time it.
struct AudioClip {
    std::string name;
    int sampleRate = 0;  // samples per second
    std::vector<float> samples;
    std::size_t silentFrames = 0;  // the length of a clip without samples

    std::size_t Frames() const { return samples.empty() ? silentFrames : samples.size(); }
    float LengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
