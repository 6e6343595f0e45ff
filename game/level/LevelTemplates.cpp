/*
 * Turns a folder of level files into templates that are parsed on first use.
 * RegisterLevelTemplates only lists the files and registers two callbacks for each; the first
 * callback to run makes LazyLevel fetch the parse, from the process-wide LevelCache if the file is
 * unchanged. BuildLevel then creates the spawn point, the ground and the placed objects from the
 * shared, read-only data. The object kinds are held by reference throughout, so they must outlive
 * the registered templates.
 */
#include "game/level/LevelTemplates.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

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

// Parsed level files are immutable content: every engine of the process that reads the same
// file, unchanged and read for the same object kinds, shares one parse.
class LevelCache {
public:
    // A null level means the parse failed, and error then carries the reason. Both outcomes are
    // cached, so a broken file is not parsed again until it changes.
    struct Result {
        std::shared_ptr<const LevelData> level;
        std::string error;  // why the file was left out, when it was
    };

    // The earlier parse of the file, if it still holds.
    std::optional<Result> Find(const std::filesystem::path& file, const LevelObjectKinds& kinds) {
        const Stamp stamp = StampOf(file);
        std::lock_guard lock(mutex_);
        auto it = entries_.find(file.string());
        // The kinds are compared by address, so an equal but separate set counts as a miss. A file
        // whose size or time could not be read never matches either.
        if (it == entries_.end() || it->second.kinds != &kinds || !stamp.known || !(it->second.stamp == stamp))
            return std::nullopt;
        return it->second.result;
    }

    Result Load(const std::filesystem::path& file, const LevelObjectKinds& kinds) {
        // Taken before the file is read. If the file is changed during the read, the stored stamp
        // is the older one, and the next Find misses and reads it again.
        const Stamp stamp = StampOf(file);
        Result result;
        try {
            // Parsing happens outside the lock, so a slow file does not hold up other lookups. Two
            // threads may then parse the same file, and the later one's entry stays.
            result.level = std::make_shared<const LevelData>(LoadLevelFile(file, kinds));
        } catch (const LevelFileError& e) {
            result.error = e.what();
        }
        std::lock_guard lock(mutex_);
        entries_[file.string()] = {&kinds, stamp, result};
        return result;
    }

private:
    struct Stamp {
        bool known = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        // Serves only as an identity to compare and is never dereferenced.
        const LevelObjectKinds* kinds;
        Stamp stamp;
        Result result;
    };

    static Stamp StampOf(const std::filesystem::path& file) {
        // With error codes a missing file does not throw here; it only leaves the stamp unknown.
        std::error_code sizeError, timeError;
        Stamp stamp;
        stamp.size = std::filesystem::file_size(file, sizeError);
        stamp.written = std::filesystem::last_write_time(file, timeError);
        stamp.known = !sizeError && !timeError;
        return stamp;
    }

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

LevelCache& Cache() {
    // A function-local static is created on first use, and the language makes that safe when
    // several threads arrive together.
    static LevelCache cache;
    return cache;
}

// One level file of an engine's templates, parsed when its level is first asked for: a run rides
// one level of the hundred, so start-up reads none but that one.
class LazyLevel {
public:
    LazyLevel(int number, std::filesystem::path file, const LevelObjectKinds& kinds)
        : number_(number), file_(std::move(file)), kinds_(kinds) {}

    // Reported once, when the file first fails; the template's check and build then give the reason.
    const LevelCache::Result& Get() {
        // The check and the build may both come here, and only the first reads the file. Should an
        // exception escape, the flag stays unset and the next call tries again.
        std::call_once(read_, [this] {
            std::optional<LevelCache::Result> cached = Cache().Find(file_, kinds_);
            result_ = cached ? std::move(*cached) : Cache().Load(file_, kinds_);
            if (!result_.level) Log::Error(Log::Cat("level ", number_, " is not available: ", result_.error));
        });
        return result_;
    }

private:
    int number_;
    std::filesystem::path file_;
    const LevelObjectKinds& kinds_;
    std::once_flag read_;
    LevelCache::Result result_;
};

}  // namespace

void RegisterGameObjectKinds(LevelObjectKinds& kinds) {
    RegisterTrackObjectKinds(kinds);
    RegisterDecorationKind(kinds, [](engine::GameObject& object, const PlacedObject& placed) {
        object.AddComponent<Decoration>().settings = ReadDecorationSettings(SettingsReader(placed));
    });
    RegisterHazardKinds(kinds);
    RegisterControlsObjectKinds(kinds);
}

// Adds everything under root without clearing it first, so it is meant to run once for each new
// root.
void BuildLevel(engine::GameObject& root, const LevelData& level, const LevelObjectKinds& kinds) {
    engine::Transform& parent = root.transform();

    auto& spawn = engine::GameObject::Create("BikeSpawnPosition", &parent);
    spawn.transform().SetLocalPosition(engine::Vec3(level.spawn));
    // The terrain's numeric value is passed on as it is, so the enum must agree with the cases in
    // BikeSpawnPosition::RiderTemplate.
    spawn.AddComponent<BikeSpawnPosition>().bikeAndCharacterType = static_cast<int>(level.terrain);

    auto& ground = engine::GameObject::Create("Ground", &parent);
    auto& outline = ground.AddComponent<LevelGround>();
    outline.terrain = level.terrain;
    outline.chains = level.ground;
    for (const GroundChain& chain : level.ground) {
        engine::GameObject* holder = &ground;
        if (!chain.group.empty()) {
            // Chains with the same group name share one holder. The first of them creates it and
            // decides whether it is active; later chains only add a collider, and their own active
            // value is not used.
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
        // A kind without a builder still leaves its named and placed object in the level, just
        // with no components added.
        if (const LevelObjectKinds::Builder* build = kinds.FindBuilder(placed.kind)) (*build)(object, placed);
    }
}

// Returns how many templates were registered, not how many files parse: a damaged file is counted
// and reports its error on first use. An unreadable folder gives 0.
int RegisterLevelTemplates(const std::filesystem::path& folder, const LevelObjectKinds& kinds,
                           std::string_view templateFolder) {
    LevelFolder found;
    try {
        found = ReadLevelFolder(folder);
    } catch (const LevelFileError& e) {
        Log::Error(e.what());
        return 0;
    }
    for (const std::string& problem : found.problems) Log::Error(Log::Cat("level file left out: ", problem));
    int count = 0;
    for (auto& [number, file] : found.levels) {
        // Must be computed before file is moved from on the next line. With the folder "Levels", a
        // file "L7.txt" becomes "Levels/L7".
        std::string path = std::string(templateFolder) + "/" + file.stem().string();
        auto level = std::make_shared<LazyLevel>(number, std::move(file), kinds);
        engine::Resources::RegisterTemplate(
            std::move(path),
            [level, &kinds](engine::GameObject& root) {
                const LevelCache::Result& loaded = level->Get();
                // The build has no return value for a failure, so it throws; the second callback
                // returns the same reason as a string, empty when the level is good.
                if (!loaded.level) throw std::runtime_error(loaded.error);
                // The component shares ownership of the parsed data, so the data stays valid for
                // the built level even if the cache replaces its entry.
                root.AddComponent<LevelInfo>().data = loaded.level;
                BuildLevel(root, *loaded.level, kinds);
            },
            [level] { return level->Get().error; });
        ++count;
    }
    return count;
}

}  // namespace game
