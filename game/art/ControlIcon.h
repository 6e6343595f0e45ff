#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace game {

// The ride controls' drawn art, fitted to its box: round button faces with a rim in their accent
// colour, and the glyphs on them (pedals, turn arrows, pause bars, the nitro bottle), the nitro
// button's badges and the clock's plate and stopwatch. Draws nothing it is not hit by: the faces
// take the touches, the glyphs let them through.
class ControlIcon : public engine::ui::Graphic {
public:
    enum class Kind {
        Face,           // a round button: dark glass disc, accent rim
        ThrottlePedal,  // tall ribbed pedal
        BrakePedal,     // wide ribbed pedal
        RotateCW,       // an arrow turning clockwise: lean forward
        RotateCCW,      // turning counter-clockwise: lean back
        Pause,
        Nitro,       // a blue nitrous bottle with a flame
        VideoBadge,  // a red tag with a play mark
        FreeBadge,   // a green disc (a "1" is written on it)
        ClockPlate,  // the dark pill behind the ride clock
        Stopwatch,
    };

    Kind kind = Kind::Face;
    engine::Color accent = engine::Color::White();

    void PopulateMesh(engine::ui::UiMesh& mesh) override;
};

}  // namespace game
