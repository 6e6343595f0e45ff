#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"

namespace game {

// River water from this object's origin (the left end of its surface) `width` to the right and
// `depth` down: a deepening body under a surface that rolls in waves with drifting foam, and
// optionally a waterfall pouring onto it at the left end from `fall` metres up. Rebuilt for each frame drawn.
class WaterArt : public engine::Drawable {
public:
    static constexpr float kWaveLength = 1.6f;   // m
    static constexpr float kWaveHeight = 0.09f;  // m
    static constexpr float kWaveSpeed = 0.8f;    // m/s downstream
    static constexpr float kFallSpeed = 5;       // m/s of the waterfall's streaks
    static constexpr float kFallWidth = 1.8f;    // m

    float width = 8;
    float depth = 2;
    bool waterfall = false;
    float fall = 6;

    // The picture at game time t seconds.
    void Rebuild(double t);
    const engine::Mesh* DrawnMesh() const override { return &mesh_; }

    void PrepareForDraw() override;

private:
    engine::Mesh mesh_;
};

}  // namespace game
