#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono float samples in [-1, 1] at its own sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 0;  // samples per second
    std::vector<float> samples;

    float LengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
