#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// How a particle is drawn over its life: a round puff with a solid core and a rim that fades out.
struct ParticleLook {
    float startSize = 0.12f;  // m across, at birth
    float endSize = 0.12f;    // m across, at the end of its life
    // Multiplies the particle's colour from birth to death; white keeps the system's own colours.
    engine::Color startTint = engine::Color::White();
    engine::Color endTint = engine::Color::White();
    // False paints the tints alone, faded by the system's alpha: for systems whose colours are
    // signals rather than looks.
    bool useSystemColour = true;
    float softEdge = 0.45f;  // share of the radius that fades to clear
};

// Draws the live particles of a ParticleSystem (the one on this object unless told otherwise)
// where the system says they are, in world space, whatever this object's own pose. The mesh is
// rebuilt for each frame drawn, after the particles moved, and reuses its memory from frame to frame.
class ParticleArt : public engine::Drawable {
public:
    static constexpr int kSegments = 10;  // corners of a puff

    engine::Handle<engine::ParticleSystem> system;
    ParticleLook look;

    void Rebuild();
    void PrepareForDraw() override { Rebuild(); }
    const engine::Mesh* DrawnMesh() const override { return mesh_.indices.empty() ? nullptr : &mesh_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Mesh mesh_;
};

}  // namespace game
