#pragma once

#include "engine/core/Component.h"

namespace game {

// Picks the skin of the skeletal animation on its object by the game's language ("en" or "cn"),
// each time the object becomes active.
class SpineLanguageLocalization : public engine::Component {
public:
    static constexpr const char* kEnglishSkin = "en";
    static constexpr const char* kChineseSkin = "cn";

protected:
    void OnEnable() override;
};

}  // namespace game
