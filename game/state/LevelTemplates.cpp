/*
 * Turns level files into engine templates and builds the objects of a level when a template is
 * instantiated. RegisterLevelTemplates loads each file once and hands the parsed data to a
 * callback, which later runs BuildLevel on a fresh root. BuildLevel takes the builders from the
 * kinds registry at that moment, so RegisterGameObjectKinds has to fill it beforehand.
 */
#include "game/state/LevelTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "game/controls/ControlsObjectKinds.h"
#include "game/state/BikeSpawnPosition.h"
#include "game/track/HazardKinds.h"
#include "game/track/TrackObjectKinds.h"

using engine::Log;

namespace game {

void RegisterGameObjectKinds(LevelObjectKinds& kinds) {
    RegisterTrackObjectKinds(kinds);
    // Parses the settings again from the placed object, through the same function as the
    // validator, so defaults and limits agree.
    RegisterDecorationKind(kinds, [](engine::GameObject& object, const PlacedObject& placed) {
        object.AddComponent<Decoration>().settings = ReadDecorationSettings(SettingsReader(placed));
    });
    RegisterHazardKinds(kinds);
    RegisterControlsObjectKinds(kinds);
}

engine::GameObject* FindGroundGroup(engine::GameObject& levelRoot, std::string_view group) {
    engine::Transform* ground = levelRoot.transform().Find("Ground");
    if (!ground || group.empty()) return nullptr;
    engine::Transform* holder = ground->Find(group);
    return holder ? &holder->gameObject() : nullptr;
}

void BuildLevel(engine::GameObject& root, const LevelData& level, const LevelObjectKinds& kinds) {
    engine::Transform& parent = root.transform();

    auto& spawn = engine::GameObject::Create("BikeSpawnPosition", &parent);
    spawn.transform().SetLocalPosition(engine::Vec3(level.spawn));
    // The terrain's number doubles as the unit type id, so the enum values must not be renumbered.
    spawn.AddComponent<BikeSpawnPosition>().bikeAndCharacterType = static_cast<int>(level.terrain);

    auto& ground = engine::GameObject::Create("Ground", &parent);
    auto& outline = ground.AddComponent<LevelGround>();
    outline.terrain = level.terrain;
    outline.chains = level.ground;
    for (const GroundChain& chain : level.ground) {
        engine::GameObject* holder = &ground;
        // Chains of one group share a holder: the first creates it and sets its active state,
        // later ones find it and add their collider. Two chains of group "bridge" give one child
        // with two colliders, and the second chain's `active` is not looked at.
        if (!chain.group.empty()) {
            holder = FindGroundGroup(root, chain.group);
            if (!holder) {
                holder = &engine::GameObject::Create(chain.group, &ground.transform());
                holder->SetActive(chain.active);
            }
        }
        auto& collider = holder->AddComponent<engine::ChainCollider2D>();
        collider.SetPoints(chain.points);
        collider.SetLoop(chain.loop);
    }

    for (const PlacedObject& placed : level.objects) {
        auto& object = engine::GameObject::Create(placed.name.empty() ? placed.kind : placed.name, &parent);
        object.transform().SetLocalPosition(placed.position);
        object.transform().SetLocalEulerAngles({0, 0, placed.rotation});
        // Runs after the ground is built and the object is placed, but objects later in the list
        // do not exist yet. A kind without a builder leaves a bare object with name and transform.
        if (const LevelObjectKinds::Builder* build = kinds.FindBuilder(placed.kind)) (*build)(object, placed);
    }
}

int RegisterLevelTemplates(const std::filesystem::path& folder, const LevelObjectKinds& kinds,
                           std::string_view templateFolder) {
    std::vector<std::filesystem::path> files;
    try {
        files = ListLevelFiles(folder);
    } catch (const LevelFileError& e) {
        Log::Error(e.what());
        // Without a readable folder there is nothing to register, so the count is 0 and no
        // exception reaches the caller.
        return 0;
    }
    int count = 0;
    for (const auto& file : files) {
        std::shared_ptr<const LevelData> level;
        try {
            level = std::make_shared<const LevelData>(LoadLevelFile(file, kinds));
        } catch (const LevelFileError& e) {
            Log::Error(Log::Cat("level left out: ", e.what()));
            // One bad file costs only its own level; the loop goes on with the next.
            continue;
        }
        // The callback shares ownership of the level data, so it outlives this loop and serves
        // every instance without parsing again. `kinds` is held by reference and must outlive the
        // templates.
        engine::Resources::RegisterTemplate(
            std::string(templateFolder) + "/" + file.stem().string(), [level, &kinds](engine::GameObject& root) {
                // Attached before building, so a builder can already find the level data on the
                // root.
                root.AddComponent<LevelInfo>().data = level;
                BuildLevel(root, *level, kinds);
            });
        ++count;
    }
    return count;
}

}  // namespace game
