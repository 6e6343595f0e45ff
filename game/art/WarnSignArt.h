#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Drawable.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// The chase warning as the player sees it: a yellow triangle with a red rim showing the chaser
// (a rolling ball for skin "pf1", the orangutan's face for "pf2"), shaking while it alarms and
// bobbing while it idles, with its red lamp on top. It sits on a child of the ride camera, just in
// front of the lens, and follows the sign's slide and scale in canvas units (1920 × 1080). The
// lamp is a second one of these with `lamp` set, so the red light can blink it on its own.
class WarnSignArt : public engine::Drawable {
public:
    static constexpr int kHudOrder = 1000;
    static constexpr float kViewDepth = 1;     // m in front of the camera
    static constexpr float kFieldOfView = 60;  // degrees, the ride camera's
    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr float kCanvasWidth = 1920, kCanvasHeight = 1080;
    static constexpr float kSignY = 340;     // canvas units from the top, clear of the pause button
    static constexpr float kSignSize = 170;  // canvas units across at scale 1: clear of the edge at 1.5

    engine::Handle<engine::GameObject> sign;             // the sign on the controls panel
    engine::Handle<engine::SkeletonAnimation> skeleton;  // its picture: skin and animation
    bool lamp = false;

    void Rebuild();
    void PrepareForDraw() override { Rebuild(); }
    const engine::Mesh* DrawnMesh() const override { return mesh_.indices.empty() ? nullptr : &mesh_; }

private:
    engine::Mesh mesh_;
};

}  // namespace game
