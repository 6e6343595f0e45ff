#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// Shows one of two sets of scene objects by the game's language: CNobjs for Chinese, ENobjs for
// English. It decides once, when its object starts; the English set is applied second, so an
// object in both sets ends up shown in English and hidden in Chinese.
class LanguageLocalization : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> CNobjs;
    std::vector<engine::Handle<engine::GameObject>> ENobjs;

    // What Start does; for a screen built after its object started.
    void Apply();

protected:
    void Start() override { Apply(); }
};

}  // namespace game
