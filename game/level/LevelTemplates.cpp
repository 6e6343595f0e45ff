#include "game/level/LevelTemplates.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "game/controls/ControlsObjectKinds.h"
#include "game/level/BikeSpawnPosition.h"
#include "game/track/hazards/HazardKinds.h"
#include "game/track/markers/TrackObjectKinds.h"

using engine::Log;

namespace game {
namespace {

constexpr size_t kMaxLoadThreads = 7;  // besides the caller's own

}  // namespace

void RegisterGameObjectKinds(LevelObjectKinds& kinds) {
    RegisterTrackObjectKinds(kinds);
    RegisterDecorationKind(kinds, [](engine::GameObject& object, const PlacedObject& placed) {
        object.AddComponent<Decoration>().settings = ReadDecorationSettings(SettingsReader(placed));
    });
    RegisterHazardKinds(kinds);
    RegisterControlsObjectKinds(kinds);
}

void BuildLevel(engine::GameObject& root, const LevelData& level, const LevelObjectKinds& kinds) {
    engine::Transform& parent = root.transform();

    auto& spawn = engine::GameObject::Create("BikeSpawnPosition", &parent);
    spawn.transform().SetLocalPosition(engine::Vec3(level.spawn));
    spawn.AddComponent<BikeSpawnPosition>().bikeAndCharacterType = static_cast<int>(level.terrain);

    auto& ground = engine::GameObject::Create("Ground", &parent);
    auto& outline = ground.AddComponent<LevelGround>();
    outline.terrain = level.terrain;
    outline.chains = level.ground;
    for (const GroundChain& chain : level.ground) {
        engine::GameObject* holder = &ground;
        if (!chain.group.empty()) {
            holder = FindGroundGroup(root, chain.group);
            if (!holder) {
                holder = &engine::GameObject::Create(chain.group, &ground.transform());
                holder->SetActive(chain.active);
            }
        }
        engine::ChainCollider2DDef collider;
        collider.points = chain.points;
        collider.loop = chain.loop;
        holder->AddComponent<engine::ChainCollider2D>(collider);
    }

    for (const PlacedObject& placed : level.objects) {
        auto& object = engine::GameObject::Create(placed.name.empty() ? placed.kind : placed.name, &parent);
        object.transform().SetLocalPosition(placed.position);
        object.transform().SetLocalEulerAngles({0, 0, placed.rotation});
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
        return 0;
    }
    // The files are read side by side (each parse is independent); what they hold is then
    // registered, or reported, in file order.
    std::vector<std::shared_ptr<const LevelData>> levels(files.size());
    std::vector<std::string> errors(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            try {
                levels[i] = std::make_shared<const LevelData>(LoadLevelFile(files[i], kinds));
            } catch (const LevelFileError& e) {
                errors[i] = e.what();
            }
        }
    };
    const size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1, kMaxLoadThreads);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers && t + 1 < files.size(); ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    int count = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!levels[i]) {
            Log::Error(Log::Cat("level left out: ", errors[i]));
            continue;
        }
        engine::Resources::RegisterTemplate(std::string(templateFolder) + "/" + files[i].stem().string(),
                                            [level = levels[i], &kinds](engine::GameObject& root) {
                                                root.AddComponent<LevelInfo>().data = level;
                                                BuildLevel(root, *level, kinds);
                                            });
        ++count;
    }
    return count;
}

}  // namespace game
