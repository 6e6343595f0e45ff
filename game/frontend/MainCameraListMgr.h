#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class ScrollRectSnapController;

// Keeps only the selected item of a carousel and its neighbours drawn: each item's display (what
// shows its bike) is switched on within `neighbours` items of the selected one, off beyond.
class MainCameraListMgr : public engine::Component {
public:
    // One display per item of the list, in the list's order.
    std::vector<engine::Handle<engine::GameObject>> skinCameras;
    engine::Handle<ScrollRectSnapController> selectScrollController;
    int neighbours = 1;  // items on each side of the selected one

    int currentScene = 0;
    int guideCount = 0;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
