#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// One rank line: the player's own line is red with a green badge and the pointer beside it.
class RankTxt : public engine::Component {
public:
    engine::Handle<engine::ui::Text> selfTxt;
    engine::Handle<engine::ui::Image> numberImg;
    engine::Handle<engine::GameObject> LeftPointtriangle;

protected:
    void Update() override;
};

}  // namespace game
