/*
 * Copies the main camera's position, rotation and field of view onto its own camera, has a render
 * system draw one square snapshot, and hands the texture to both result pictures. Awake has to
 * find the camera first; without one a shot does nothing and the last picture stays.
 */
#include "game/flow/ScreenShot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr int kOffscreenSupersample = 1;  // a small picture: one sample a pixel will do
}  // namespace

// Defined here, where both renderer classes are complete: the header only forward-declares them,
// and unique_ptr needs the full type to delete one.
ScreenShot::ScreenShot() = default;
ScreenShot::~ScreenShot() = default;

void ScreenShot::Awake() {
    camera = gameObject().GetComponent<engine::Camera>();
    if (camera) camera->drawsToScreen = false;
}

void ScreenShot::Update() {
    if (engine::Input::GetKeyDown("c")) TakeScreenShot();
}

void ScreenShot::TakeScreenShot() {
    if (!camera) return;
    // The shot sees what the player sees.
    if (engine::Camera* view = engine::Camera::Main()) {
        camera->transform().SetPosition(view->transform().position());
        camera->transform().SetRotation(view->transform().rotation());
        camera->fieldOfView = view->fieldOfView;
    }
    engine::RenderSystem* render = engine::Engine::Current().FindSystem<engine::RenderSystem>();
    if (!render) {
        // Built on the first shot that finds no render system and kept for the later ones. The
        // offscreen renderer comes first because the render system is constructed on it.
        if (!offscreenRender_) {
            offscreen_ = std::make_unique<engine::OffscreenRenderer>(kSize, kSize, kOffscreenSupersample);
            offscreenRender_ = std::make_unique<engine::RenderSystem>(*offscreen_);
        }
        render = offscreenRender_.get();
    }
    rt = std::make_shared<const engine::Texture>(render->Snapshot(*camera, kSize, kSize));
    for (const auto& picture : {WinScreenShot, FailScreenShot}) {
        if (picture) picture->texture = rt;
    }
}

}  // namespace game
