#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace game {

// The drawn art of the front end's own screens, fitted to its box.
class FrontEndArt : public engine::ui::Graphic {
public:
    enum class Kind {
        Backdrop,  // the menus' sky, sun and hills, across the whole box
        Lock,      // a padlock
        Check,     // a tick: the bike in use
        Arrow,     // a chevron pointing right (turn the box for other ways)
        Wheel,     // the spin wheel's six sectors and rim
        Pointer,   // the wheel's pointer, pointing down
        Cell,      // one cell of an attribute bar
        Frame,     // the outline round a cell
        Track,     // the loading bar's groove
        Gear,      // the settings
    };

    Kind kind = Kind::Lock;
    engine::Color accent = engine::Color::Bytes(255, 196, 40);

    void PopulateMesh(engine::ui::UiMesh& mesh) override;
};

}  // namespace game
