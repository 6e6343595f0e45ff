#include "engine/render/Drawable.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

std::vector<Drawable*>& Enabled() {
    static std::vector<Drawable*> drawables;
    return drawables;
}

}  // namespace

void Drawable::CollectEnabled(std::vector<Drawable*>& out) {
    out.clear();
    Engine* current = Engine::CurrentOrNull();
    for (Drawable* d : Enabled()) {
        if (d->engine_ == current) out.push_back(d);
    }
}

void Drawable::OnEnable() {
    engine_ = Engine::CurrentOrNull();
    Enabled().push_back(this);
}

void Drawable::OnDisable() { std::erase(Enabled(), this); }

}  // namespace engine
