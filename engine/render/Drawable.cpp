/*
 * Keeps enabled drawables in their engine's RenderLists and copies the current engine's list out
 * on request.
 */
#include "engine/render/Drawable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderLists.h"

namespace engine {

void Drawable::CollectEnabled(std::vector<Drawable*>& out) {
    // Cleared first, so a caller without a current engine gets an empty list.
    out.clear();
    if (Engine* current = Engine::CurrentOrNull()) {
        const auto& enabled = current->System<RenderLists>().drawables;
        out.assign(enabled.begin(), enabled.end());
    }
}

void Drawable::OnEnable() { gameObject().engine().System<RenderLists>().drawables.push_back(this); }

void Drawable::OnDisable() { std::erase(gameObject().engine().System<RenderLists>().drawables, this); }

}  // namespace engine
