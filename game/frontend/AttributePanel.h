#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frontend/BikeCatalogue.h"

namespace engine {
class GameObject;
}

namespace game {

// The four attribute bars of a bike (top speed, acceleration, nitro, grip), five cells each. In the
// shop they compare the displayed bike with the bike in use: a bike not owned lights no more cells
// than the bike in use has, and blinking frames mark how far its own bars reach. On the trial
// screen (`trial`) they light the offered bike's own levels, without frames.
class AttributePanel : public engine::Component {
public:
    static constexpr float kPollSeconds = 0.1f;
    static constexpr float showTime = 0.5f;  // s the frames are lit, then as long dark
    static constexpr float hideTime = 0.5f;

    using Cells = std::array<engine::Handle<engine::GameObject>, BikeCatalogue::kCells>;
    std::array<Cells, BikeCatalogue::kAttributes> grids;   // the lit cells
    std::array<Cells, BikeCatalogue::kAttributes> frames;  // the blinking frames
    bool trial = false;
    // The bike on display (the shop's showBikeIndex or the trial's offer).
    int displayedBike = 1;

    int showBikeAttributeIndex = 0;
    bool isShowing = true;
    float timer = 0;

    // Redraws when the displayed bike changed; polled every kPollSeconds.
    void CheckBike();
    // Redraws now (after a purchase); draws bikes 1..13 only, for the others it just shows every frame.
    void CheckBikeByShop();
    void RefreshHighLightFrames();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Draw();
    void SetFramesAlpha(float alpha);
};

}  // namespace game
