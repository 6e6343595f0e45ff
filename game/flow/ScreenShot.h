#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
class OffscreenRenderer;
class RenderSystem;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace game {

// The picture the result screens show ("ScreenShotCamera"): its camera, placed where the ride
// camera is, drawn by our renderer into a 256 × 256 texture that both the win and the crash
// pictures show. The key "c" takes one too (a developer's aid).
class ScreenShot : public engine::Component {
public:
    static constexpr int kSize = 256;  // pixels square

    engine::TexturePtr rt;  // the last picture taken
    engine::Handle<engine::ui::RawImage> WinScreenShot, FailScreenShot;
    engine::Handle<engine::Camera> camera;

    void TakeScreenShot();

    ScreenShot();
    ~ScreenShot() override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Headless, where no renderer draws frames, the shot gets one of its own.
    std::unique_ptr<engine::OffscreenRenderer> offscreen_;
    std::unique_ptr<engine::RenderSystem> offscreenRender_;
};

}  // namespace game
