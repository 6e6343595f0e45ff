#pragma once

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A debugging aid: the outline of every collider the current engine's physics holds (circles,
// boxes and polygons as Box2D has them, edges, chains), drawn over the world as the main camera
// sees it, with triggers in a colour of their own. A body's outlines sit on its drawn pose, so
// they stay on the art of a smoothed body.
class ColliderDebugView final : public OverlayPass {
public:
    static constexpr float kLineWidthPixels = 2;
    static constexpr int kCircleSegments = 24;

    Color solidColor = Color::Bytes(90, 255, 90);
    Color triggerColor = Color::Bytes(255, 90, 220);

    void AppendOverlay(TriangleBatch& batch, int width, int height) override;

private:
    // A line in world space at depth z; left out where it crosses behind the camera or lies off
    // the picture.
    void Line(Vec2 a, Vec2 b, float z, Color color);

    TriangleBatch* batch_ = nullptr;
    const ViewProjection* view_ = nullptr;
    float width_ = 0, height_ = 0;
};

}  // namespace engine
