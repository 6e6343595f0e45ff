/*
 * Gathers a frame's triangles and hands them to the renderer. Render fills its batch with the main
 * camera's world, marks where that ends, then lets the overlays append in the order they were
 * added. BuildWorld lays down the sky, then prepares, sorts and adds the drawables, as later
 * triangles cover earlier ones. Snapshot runs the same world pass without overlays.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

Color FromMaterial(const float (&c)[4]) { return {c[0], c[1], c[2], c[3]}; }

}  // namespace

void RenderSystem::Render() {
    if (!drawing_) return;
    const int w = renderer_.Width();
    const int h = renderer_.Height();
    Screen::SetSize(w, h);
    Color clear = BuildWorld(Camera::Main(), w, h, batch_);
    batch_.MarkWorldEnd();
    for (OverlayPass* pass : overlays_) pass->AppendOverlay(batch_, w, h);
    renderer_.DrawFrame(batch_, clear);
}

Color RenderSystem::BuildWorld(const Camera* camera, int width, int height, TriangleBatch& out) {
    out.Clear();
    // The batch is already empty here, so Render still shows its overlays, over black.
    if (!camera) return Color::Black();
    Color clear = camera->backgroundColor;
    if (camera->clear == CameraClear::Sky) {
        Engine* engine = Engine::CurrentOrNull();
        Scene* scene = engine ? engine->activeScene() : nullptr;
        if (const SkyMaterial* sky = scene ? Resources::FindSky(scene->skybox()) : nullptr) {
            clear = FromMaterial(sky->bottom);
            out.AddGradientRect(0, 0, static_cast<float>(width), static_cast<float>(height), FromMaterial(sky->top),
                                clear);
        }
    }

    const ViewProjection view = camera->Projection(width, height);
    Drawable::CollectEnabled(drawables_);
    order_.clear();
    for (size_t i = 0; i < drawables_.size(); ++i) {
        Drawable* d = drawables_[i];
        if (!d->isActiveAndEnabled()) continue;
        // Must come before DrawnMesh, because a lazy mesh is built here and would otherwise be
        // skipped as null.
        d->PrepareForDraw();
        if (!d->DrawnMesh()) continue;
        // Depth is taken at the object's origin, so one value places its whole mesh.
        order_.push_back({d, view.worldToView.Apply(d->transform().position()).z, i});
    }
    std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
        if (a.drawable->sortingOrder != b.drawable->sortingOrder)
            return a.drawable->sortingOrder < b.drawable->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort is not stable; the collection index keeps ties in the order they were enabled.
        return a.sequence < b.sequence;
    });
    for (const Entry& e : order_) {
        Affine localToView = view.worldToView * Affine::LocalToWorld(e.drawable->transform());
        out.AddMesh(*e.drawable->DrawnMesh(), localToView, view, e.drawable->color);
    }
    return clear;
}

Image RenderSystem::Snapshot(const Camera& camera, int width, int height) {
    // A local batch leaves batch_ alone, but BuildWorld still overwrites the shared drawables_ and
    // order_.
    TriangleBatch shot;
    Color clear = BuildWorld(&camera, width, height, shot);
    return renderer_.RenderToImage(shot, clear, width, height);
}

void RenderSystem::AddOverlay(OverlayPass* pass) {
    // Adding a pass again keeps its first place and does not draw it twice.
    if (std::find(overlays_.begin(), overlays_.end(), pass) == overlays_.end()) overlays_.push_back(pass);
}

void RenderSystem::RemoveOverlay(OverlayPass* pass) { std::erase(overlays_, pass); }

}  // namespace engine
