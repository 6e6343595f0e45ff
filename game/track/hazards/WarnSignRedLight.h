#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Drawable;
}

namespace game {

// The warning sign's red lamp: dark 0.3 s after it is shown, then on and off every 0.5 s.
class WarnSignRedLight : public engine::Component {
public:
    static constexpr float kFirstSeconds = 0.3f;
    static constexpr float kBlinkSeconds = 0.5f;

    engine::Handle<engine::Drawable> uiImage;

protected:
    void OnEnable() override;

private:
    void Blink();
    bool lit_ = true;
};

}  // namespace game
