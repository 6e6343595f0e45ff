#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The level's number and name over the ride as it starts ("Level 12 · Canyon Trail"), fading out
// a few seconds later; nothing in battles.
class LevelTitle : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.5f;  // s at full strength
    static constexpr float kFadeSeconds = 0.8f;  // s to fade out

    engine::Handle<engine::ui::Text> text;

    // "Level 12 · Canyon Trail", or in Chinese "第12关 · Canyon Trail"; the number alone without a name.
    static std::string TitleFor(int level, const std::string& name, bool english);

protected:
    void Start() override;
    void Update() override;

private:
    float shown_ = 0;  // s
};

// The title's text, centred under the clock on the ride's canvas.
LevelTitle& BuildLevelTitle(engine::Transform& canvas);

}  // namespace game
