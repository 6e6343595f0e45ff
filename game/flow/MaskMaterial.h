#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

// The guide mask's shader settings by name: "_Center" (the hole's centre in canvas units; the
// shader's fourth component is always 0), "_SliderX" and "_SliderY" (a rectangular hole's width and height), "_Slider" (a round
// hole's radius). Unset values read as zero.
class MaskMaterial {
public:
    static constexpr const char* kCenter = "_Center";
    static constexpr const char* kSliderX = "_SliderX";
    static constexpr const char* kSliderY = "_SliderY";
    static constexpr const char* kSlider = "_Slider";

    void SetVector(std::string_view name, engine::Vec3 value) { vectors_[std::string(name)] = value; }
    engine::Vec3 GetVector(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;

private:
    std::map<std::string, engine::Vec3, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace game
