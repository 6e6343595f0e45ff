#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"
#include "game/art/RiderArt.h"
#include "game/vehicle/BikeGeometry.h"

namespace engine {
class GameObject;
}

namespace game {

// One bike's colour scheme, with the matching kit its rider wears.
struct BikeColours {
    const char* name;
    engine::Color body;    // tank, shrouds, fenders, side panels
    engine::Color accent;  // graphics, number plates, shock spring
    engine::Color frame;   // frame tubes and swing arm
    engine::Color seat;
    engine::Color rim;
    RiderColours rider;
};

inline constexpr int kBikePaletteCount = 18;

// Bikes past this one carry a special rider model of their own.
inline constexpr int kLastStandardRiderBike = 13;
// 0 for the standard rider, else 1..5: which special rider the bike carries.
int SpecialRiderOf(int bikeId);

// The scheme of bike 1..18; other ids take the nearest one.
const BikeColours& BikePalette(int bikeId);

// The bike drawn on its bodies, in each body's own axes (metres, x forward, y up).
class BikeArt {
public:
    // A wheel about its axle: knobbly tyre, rim with decals, spokes, hub; the front one carries a
    // brake disc, the back one the sprocket. Everything turns with the wheel.
    static engine::Mesh BuildWheel(float radius, bool front, const BikeColours& colours);
    // The frame body: frame tubes, engine, exhaust, side panels, tank, seat, rear fender, footpeg
    // and handlebar, in the "Bike" object's axes.
    static engine::Mesh BuildFrame(const BikeGeometry& geometry, const BikeColours& colours);

    // Where the fork is clamped to the frame, in the frame's axes.
    static engine::Vec2 ForkTop(const BikeGeometry& geometry);
    static constexpr float kForkLength = 0.95f;  // m from the resting axle up to the top clamp
};

// The front fork from its top clamp to the front axle, the fender and the number plate with it:
// rebuilt for each frame drawn, in the frame's axes, so it stretches and shrinks with the suspension.
class ForkArt : public engine::Drawable {
public:
    engine::Handle<engine::GameObject> wheel;  // the front wheel it holds
    engine::Vec2 top;                          // the top clamp, in this object's axes
    float wheelRadius = 0.5f;                  // m
    float suspensionAngle = 105;               // deg from this object's +x, pointing up the fork
    BikeColours colours = BikePalette(1);

    void Rebuild();
    void PrepareForDraw() override { Rebuild(); }
    const engine::Mesh* DrawnMesh() const override { return &mesh_; }

private:
    engine::Mesh mesh_;
};

// The swing arm from its pivot (this object's origin) to the back axle, with the chain and the
// rear shock up to its mount on the frame: rebuilt for each frame drawn so it follows the back suspension.
class SwingArmArt : public engine::Drawable {
public:
    engine::Handle<engine::GameObject> wheel;  // the back wheel at the arm's end
    engine::Handle<engine::GameObject> frame;  // the body the shock's top is mounted on
    engine::Vec2 shockTop{-0.3f, 0.0f};        // m, in the frame's axes
    float sprocketRadius = 0.16f;              // m, the chain's rear turn
    BikeColours colours = BikePalette(1);

    void Rebuild();
    void PrepareForDraw() override { Rebuild(); }
    const engine::Mesh* DrawnMesh() const override { return &mesh_; }

private:
    engine::Mesh mesh_;
};

// The nitro jet out of the silencer, along this object's -x: a flickering flame whose tip grows and
// shrinks each frame, hot white at the nozzle fading to clear orange. Shown while its object is.
class NitroFlameArt : public engine::Drawable {
public:
    float length = 1.1f;  // m at full flicker
    float width = 0.26f;  // m across at the widest

    void Rebuild();
    void PrepareForDraw() override { Rebuild(); }
    const engine::Mesh* DrawnMesh() const override { return &mesh_; }

private:
    engine::Mesh mesh_;
};

// Paints a rider unit's bike and rider in the scheme of the given bike: the art is added where it
// is missing and recoloured where it exists.
void ApplyBikeColours(engine::GameObject& unit, int bikeId);

}  // namespace game
