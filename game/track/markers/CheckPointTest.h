#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class Camera2DNew;

// A one-time checkpoint. A backward one (isBack) swings the camera round, shows the trains of
// trainList again and stores a revive point here; a forward one swings the camera back and clears
// the revive point.
class CheckPointTest : public engine::Component {
public:
    engine::Handle<Camera2DNew> cameraGame;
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
