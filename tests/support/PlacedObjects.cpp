/*
 * Builds one level object from values given in code, taking it through validation, creation and
 * the builder of its kind.
 */
#include "tests/support/PlacedObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"

namespace support {

engine::GameObject& PlaceObject(const game::LevelObjectKinds& kinds, engine::GameObject& parent, std::string_view kind,
                                engine::Vec3 position, nlohmann::json settings, std::string name) {
    game::PlacedObject placed;
    placed.kind = std::string(kind);
    placed.name = std::move(name);
    placed.position = position;
    placed.settings = std::move(settings);
    placed.place = "/objects/0";
    // Comes before anything is created, so a throw here would leave no object under parent and no
    // construction open.
    kinds.Validate(placed);
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginConstruction();
    // Without a name the object is called after its kind.
    auto& object = engine::GameObject::Create(placed.name.empty() ? placed.kind : placed.name, &parent.transform());
    object.transform().SetLocalPosition(placed.position);
    // A kind with no builder gives a bare object at its position.
    if (const auto* build = kinds.FindBuilder(placed.kind)) (*build)(object, placed);
    engine.EndConstruction();
    return object;
}

}  // namespace support
