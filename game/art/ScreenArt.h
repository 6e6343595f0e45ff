#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace game {

// The drawn art of the result, reward and pause screens, fitted to its box: the screens' cards
// and ribbons, their buttons, stars, coins and glyphs, in the look of the ride controls (dark
// glass with a coloured rim, white glyphs).
class ScreenArt : public engine::ui::Graphic {
public:
    enum class Kind {
        Card,       // a screen's body: dark glass with an accent rim, lighter at the top
        Ribbon,     // a title band in the accent colour
        Button,     // a pill in the accent colour with a light top and a darker foot
        Star,       // a gold five-pointed star
        StarSlot,   // where a star not earned would sit
        Coin,       // a gold coin
        Burst,      // light rays about the centre, in the accent colour
        Restart,    // a circular arrow
        Home,       // a house
        Next,       // a double chevron
        Play,       // a triangle
        Video,      // a camera with a play mark: "watch a video"
        Speaker,    // sound
        Music,      // a note
        Banned,     // a red slash over a switch that is off
        Close,      // a cross
        Heart,      // the revive
        Clock,      // the time-out
        CrashStar,  // the jagged burst behind the crash banner
        Hand,       // the tutorial's pointing hand
        Bike,       // the reward bike in its colours (bikeId); `dark` draws its shadow
    };

    Kind kind = Kind::Card;
    engine::Color accent = engine::Color::Bytes(255, 196, 40);
    int bikeId = 1;
    bool dark = false;
    // Share of the art drawn from the left (a bike picture filling up as progress); 1 draws it all.
    float fillAmount = 1;

    void PopulateMesh(engine::ui::UiMesh& mesh) override;
};

}  // namespace game
