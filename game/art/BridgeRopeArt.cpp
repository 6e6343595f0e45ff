/*
 * Turns the current positions of a bridge's posts and planks into a rope mesh, walking the planks
 * in list order and joining each one's rope point to the last.
 */
#include "game/art/BridgeRopeArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"

namespace game {

void BridgeRopeArt::Rebuild() {
    mesh_.Clear();
    if (!start || !end) return;
    const engine::Color rope = engine::Color::Bytes(214, 190, 138), shade = engine::Color::Bytes(160, 134, 90);
    auto local = [&](const engine::GameObject& o, float up) {
        const engine::Vec3 p = transform().InverseTransformPoint(o.transform().position());
        return engine::Vec2{p.x, p.y + up};
    };
    engine::Vec2 last = local(*start, kPostHeight);
    int i = 0;
    for (const auto& plank : planks) {
        // An empty plank handle is skipped without advancing i, so the rope spans the gap and
        // hangers still alternate over the planks that remain.
        if (!plank) continue;
        const engine::Vec2 deck = local(*plank, 0), top = deck + engine::Vec2{0, kRopeHeight};
        if (i++ % 2 == 0) engine::shapes::AddLine(mesh_, deck, top, kRopeWidth * 0.6f, shade);
        engine::shapes::AddLine(mesh_, last, top, kRopeWidth, rope);
        last = top;
    }
    engine::shapes::AddLine(mesh_, last, local(*end, kPostHeight), kRopeWidth, rope);
}

}  // namespace game
