/*
 * Feeds one fuzz input at a time to the game's and services' readers and swallows the errors they
 * report for bad data. A Workbench sets up the engine, ground, services and scratch folder, and
 * registers itself in current, where the functions that need it find it through Bench. Readers
 * that load from disk get the input written into that folder first. State such as the ground and
 * the service configuration carries over from one input to the next.
 */
#include "fuzz/FuzzInputs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "game/art/TerrainArt.h"
#include "game/level/LevelTemplates.h"
#include "game/replay/Replay.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelGround.h"
#include "game/vehicle/BikeConfig.h"
#include "services/QmUtils.h"
#include "services/ads/NativeRewardVideo.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/QmCommon.h"
#include "services/settings/ServiceSettings.h"

namespace fuzz {

struct Workbench::Parts {
    Parts() {
        // mkdtemp replaces the X's in place, so pattern holds the new folder's name; if it fails,
        // a fixed name is used.
        char pattern[] = "/tmp/nitroridge-fuzz-XXXXXX";
        folder = ::mkdtemp(pattern) ? pattern : std::filesystem::temp_directory_path() / "nitroridge-fuzz";
        engine.SetStore(store.get());
        // The console would slow every input down; errors still show.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        game::RegisterGameObjectKinds(game::LevelObjectKinds::Game());
        ground = &engine::GameObject::Create("Ground").AddComponent<game::LevelGround>();
        // Made up front because opening a file for writing, as Write does, creates no folders.
        std::filesystem::create_directories(folder / "QmConfig");
        engine::Resources::SetDataRoot(folder);
        services = &engine::GameObject::Create("QmUtils").AddComponent<services::QmUtils>();
    }

    // The stream is a temporary, closed at the end of the statement, so a reader called next finds
    // the whole text and nothing of the previous input.
    void Write(const std::filesystem::path& file, std::string_view text) const {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    // Declared before engine, which holds a plain pointer to it: members are destroyed in reverse,
    // so the store outlives the engine.
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::OpenInMemory();
    engine::Engine engine;
    std::filesystem::path folder;
    game::LevelGround* ground = nullptr;
    services::QmUtils* services = nullptr;
};

namespace {

Workbench::Parts* current = nullptr;

Workbench::Parts& Bench() {
    // Callers ask for the bench outside their try blocks, so this misuse is not swallowed as a bad
    // input.
    if (!current) throw std::logic_error("fuzz inputs are read on a Workbench");
    return *current;
}

}  // namespace

Workbench::Workbench() : parts_(std::make_unique<Parts>()) { current = parts_.get(); }

Workbench::~Workbench() {
    current = nullptr;
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(parts_->folder, ec);
}

void LevelFile(std::string_view text) {
    Workbench::Parts& bench = Bench();
    try {
        const game::LevelData level = game::ParseLevelText(text, "fuzz.json", game::LevelObjectKinds::Game());
        game::SurfaceHeightAt(level, level.spawn.x);
        game::LevelLength(level);
        bench.ground->terrain = level.terrain;
        bench.ground->chains = level.ground;
        // Art is built only for the window around the spawn, so a very wide level does not make
        // one input slow.
        game::TerrainArt::Build(*bench.ground, {},
                                game::ArtWindowAround(game::TerrainArt::Extent(*bench.ground), level.spawn.x));
    } catch (const game::LevelFileError&) {
    }
}

void BikeConfig(std::string_view text) {
    try {
        game::ReadBikeConfig(text, "bikes.json");
    } catch (const std::runtime_error&) {
    }
}

void Configuration(std::string_view text) {
    Workbench::Parts& bench = Bench();
    bench.Write(bench.folder / "QmConfig" / "configs.json", text);
    const std::optional<services::QmJson> config = bench.services->loadConfig();
    if (!config) return;
    services::QmCommon::config->init_local_config(config);
    services::QmCommon::configJsonData = config;
    if (!config->is_object()) return;
    for (const auto& [key, value] : config->items()) {
        // Each key is asked for as every type, whatever it holds. Each getter that may refuse has
        // its own try, so one refusal does not skip the others.
        try {
            services::QmCommon::getConfigIntValue(key, 0);
        } catch (const services::QmConfigError&) {
        }
        try {
            services::QmCommon::getConfigFloatValue(key, 0);
        } catch (const services::QmConfigError&) {
        }
        try {
            services::QmCommon::getConfigBooleanValue(key, false);
        } catch (const services::QmConfigError&) {
        }
        services::QmCommon::getConfigStrValue(key, "");
        services::QmCommon::getConfigJsonArryValue(key);
    }
}

void Settings(std::string_view text) {
    Workbench::Parts& bench = Bench();
    const std::filesystem::path file = bench.folder / "services.json";
    bench.Write(file, text);
    try {
        // The lookup answers null for every name, so it adds no values to those in the file.
        services::ServiceSettings::Load(file, [](const char*) -> const char* { return nullptr; });
    } catch (const std::runtime_error&) {
    }
}

void LoginAnswer(std::string_view text) {
    // Called only for its check that a Workbench exists.
    Bench();
    services::QmGameAnalytics::acceptLoginAnswer(std::string(text));
}

void NativeMessage(std::string_view text) { services::NativeRewardVideo::Parse(text); }

void ReplayFile(std::string_view bytes) {
    // A replay that changes in the round trip aborts the process, which no catch can swallow.
    auto read = [](std::string_view file) {
        try {
            const game::Replay replay = game::DecodeReplay(file);
            // What was read is written back to the same replay.
            if (!(game::DecodeReplay(game::EncodeReplay(replay)) == replay)) std::abort();
        } catch (const game::ReplayError&) {
        }
    };
    read(bytes);
    if (bytes.size() < 4) return;
    // The last four bytes are replaced by the checksum of the rest, low byte first: 0x01020304 is
    // appended as 04 03 02 01.
    std::string fixed(bytes.substr(0, bytes.size() - 4));
    const std::uint32_t sum = game::ReplayChecksum(fixed);
    for (int i = 0; i < 4; ++i) fixed.push_back(static_cast<char>(sum >> (8 * i)));
    read(fixed);
}

}  // namespace fuzz
