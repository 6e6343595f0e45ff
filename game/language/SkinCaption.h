#pragma once

#include "engine/core/Component.h"

namespace game {

// Draws the worn skin of the skeletal animation on its object for skins that are captions: of
// its children, only the one named after the skin ("en", "cn") is shown.
class SkinCaption : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace game
