#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// A one-time checkpoint. A backward one (isBack) shows the trains of trainList again and stores a
// revive point here; a forward one clears the revive point.
class CheckPointTest : public engine::Component {
public:
    bool hasCross = false;
    bool isBack = false;
    std::vector<engine::Handle<engine::GameObject>> trainList;
    // Level objects by name, added to trainList at start (a train may be built after this).
    std::vector<std::string> trainNames;
    engine::Handle<engine::GameObject> bikeTR;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace game
