#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// Shows the model of the chosen bike; entry i of bikeSkin is bike i + 1.
class GameBikeManager : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> bikeSkin;

protected:
    void OnEnable() override;
};

}  // namespace game
