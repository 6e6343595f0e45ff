#pragma once

#include <vector>

#include "engine/core/FrameSystems.h"

namespace engine {

class Camera;
class Drawable;

// One engine's enabled cameras and drawables, each in the order they were enabled: what the render
// step draws and where Camera::Main looks.
class RenderLists final : public FrameSystem {
public:
    static constexpr FramePhases kPhases = 0;

    std::vector<Camera*> cameras;
    std::vector<Drawable*> drawables;
};

}  // namespace engine
