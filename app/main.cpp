#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/BundleData.h"
#include "app/Campaign.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/HeadlessBattle.h"
#include "app/HeadlessRide.h"
#include "app/Replays.h"
#include "app/ScriptedRide.h"
#include "app/WindowApp.h"
#include "content/audio/GameClips.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/UserDataDir.h"
#include "engine/ui/CanvasOverlay.h"
#include "game/replay/BestRuns.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"
#include "scenes/Scenes.h"
#include "services/settings/ServiceSettings.h"

using engine::Log;

namespace {

// Headless rides are scripted; without an explicit profile they keep no progress, so a test or a
// benchmark never touches the player's saved game.
std::unique_ptr<engine::KeyValueStore> OpenStore(const app::Options& options) {
    if (options.profile) return engine::KeyValueStore::Open(*options.profile / "progress.db");
    if (options.headless) return engine::KeyValueStore::OpenInMemory();
    return engine::KeyValueStore::Open(engine::UserDataDir("nitroridge") / "progress.db");
}

void ApplySettings(const app::Options& options) {
    game::GameSettings& settings = game::GameSettings::Current();
    settings.isEnglish = options.lang
                             ? *options.lang == "en"
                             : game::GameSettings::EnglishForLocale(game::GameSettings::LocaleFromEnvironment());
    settings.testMode = options.testMode;
}

// The services layer's deployment settings: $NITRO_SERVICES_SETTINGS, else services.json in the
// user's data folder, then the NITRO_* variables. A bad file is reported and the defaults stay.
void LoadServiceSettings() {
    const char* named = std::getenv("NITRO_SERVICES_SETTINGS");
    const std::filesystem::path file =
        named && *named ? std::filesystem::path(named) : engine::UserDataDir("nitroridge") / "services.json";
    try {
        services::ServiceSettings::Current() = services::ServiceSettings::Load(file);
    } catch (const std::runtime_error& e) {
        Log::Error(std::string("services settings: ") + e.what());
    }
}

// Headless pictures are drawn at the size of a typical window.
constexpr int kOffscreenWidth = 1280, kOffscreenHeight = 720;

bool WriteScreenshot(const engine::Renderer& renderer, const std::filesystem::path& path) {
    if (!renderer.SavePng(path)) return false;
    Log::Info(Log::Cat("screenshot: ", path.string()));
    return true;
}

// The headless ride's last frame, drawn once.
bool WriteOffscreenScreenshot(const std::filesystem::path& path) {
    engine::OffscreenRenderer offscreen(kOffscreenWidth, kOffscreenHeight);
    engine::RenderSystem render(offscreen);
    engine::ui::CanvasOverlay canvases;
    render.AddOverlay(&canvases);
    render.Render();
    render.RemoveOverlay(&canvases);
    return WriteScreenshot(offscreen, path);
}

// A headless ride: the summary line, and with --benchmark every frame drawn offscreen and the
// benchmark's line. Returns the exit code.
int RideHeadless(engine::Engine& engine, const app::Options& options,
                 const std::shared_ptr<const game::Replay>& replay) {
    if (!options.benchmark) {
        // A ride with a profile may be the level's best run, which is kept with the progress.
        const bool keepBest = options.profile && !options.verify;
        game::BestRun recorded;
        app::RideSummary summary =
            app::RunHeadlessRide(engine, options, replay, options.record || keepBest ? &recorded : nullptr);
        if (options.verify) {
            const app::Verdict verdict = app::Judge(*options.verify, *replay, summary);
            std::printf("%s\n", verdict.message.c_str());
            return verdict.status;
        }
        std::printf("%s\n", app::FormatSummary(summary).c_str());
        if (!summary.framing.empty()) std::printf("%s\n", summary.framing.c_str());
        if (options.record) game::WriteReplayFile(*options.record, recorded.replay);
        if (keepBest) game::BestRuns(*options.profile).Offer(recorded);
        return options.screenshot && !WriteOffscreenScreenshot(*options.screenshot) ? 1 : 0;
    }
    engine::OffscreenRenderer offscreen(kOffscreenWidth, kOffscreenHeight);
    engine::RenderSystem& render = engine.AddSystem<engine::RenderSystem>(offscreen);
    engine::ui::CanvasOverlay canvases;
    render.AddOverlay(&canvases);
    app::RideSummary summary = app::RunHeadlessRide(engine, options, replay);
    render.RemoveOverlay(&canvases);
    engine.RemoveSystem<engine::RenderSystem>();
    std::printf("%s\n%s\n", app::FormatSummary(summary).c_str(),
                app::FormatBenchmark(summary.frames, summary.seconds).c_str());
    return options.screenshot && !WriteScreenshot(offscreen, *options.screenshot) ? 1 : 0;
}

// Sound goes to the device only in a window; headless rides and a muted game play silently.
std::unique_ptr<engine::AudioBackend> OpenSound(const app::Options& options, bool window) {
    const char* muteEnv = std::getenv("NITRO_MUTE");
    const bool mute = options.mute || (muteEnv && *muteEnv && std::string_view(muteEnv) != "0");
    if (!window || mute) return nullptr;
    return engine::SdlAudioBackend::Open();
}

// After start-up: why the run cannot ride the level it asks for, with the exit status to end on
// (2 for a level number the game does not have, as for any bad option), or nothing when it can. A
// start without its levels must not report a ride.
std::optional<std::pair<int, std::string>> LevelProblem(const app::Options& options) {
    using G = game::GlobalValuesManager;
    const std::string folder = (options.data / "levels").string();
    if (!G::levelConfig || G::levelConfig->GetLevelCount() == 0) {
        return std::pair{1, "no level could be loaded from '" + folder + "' (the log above says why)"};
    }
    if (options.level > G::PlayableLevelCount()) {
        return std::pair{2, "--level " + std::to_string(options.level) + ": the game has levels 1 to " +
                                std::to_string(G::PlayableLevelCount())};
    }
    if (!G::levelConfig->HasLevel(options.level)) {
        return std::pair{1, "level " + std::to_string(options.level) + " is not available: its file in '" + folder +
                                "' is missing or did not load (the log above says why)"};
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "nitroridge: %s\n%s", e.what(), app::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Nitroridge %s\n", std::string(game::GameVersion()).c_str());
        return 0;
    }
    std::shared_ptr<const game::Replay> replay;
    try {
        replay = app::ReplayToRide(options);
    } catch (const game::ReplayError& e) {
        std::fprintf(stderr, "nitroridge: %s\n", e.what());
        return 1;
    }
    if (options.verify) {
        if (auto unjudged = app::UnjudgedReplay(*options.verify, *replay)) {
            std::printf("%s\n", unjudged->message.c_str());
            return unjudged->status;
        }
    }
    const bool window = !options.headless && app::OpenDisplay();
    options.headless = !window;
    // A window ride draws its sky (and whatever else is left to chance) anew every start; the seed
    // is logged so that a ride can be had again with --seed.
    if (window && !options.seedGiven) {
        options.seed = std::random_device{}();
        Log::Info(Log::Cat("seed: ", options.seed));
    }

    try {
        std::unique_ptr<engine::KeyValueStore> store;
        try {
            store = OpenStore(options);
        } catch (const engine::StoreInUse& e) {
            // Refused rather than run unsaved: progress the player earns must not vanish when the game ends.
            std::fprintf(stderr,
                         "nitroridge: %s; close that game first, or give this one another folder with --profile\n",
                         e.what());
            return 1;
        }
        // Declared before the engine: its players stop their voices when the engine goes.
        std::unique_ptr<engine::AudioBackend> sound = OpenSound(options, window);
        engine::Engine engine(engine::EngineSettings{0.02f, 5, options.seed});
        // Unpacked bundles replace the data folder for this run (and go when it ends).
        std::unique_ptr<app::BundleData> bundled = options.bundles ? app::BundleData::Open(*options.bundles) : nullptr;
        if (bundled) options.data = bundled->folder();
        std::error_code ec;
        if (!std::filesystem::is_directory(options.data, ec)) {
            std::fprintf(stderr, "nitroridge: no game data folder at '%s'\n", options.data.string().c_str());
            if (window) app::CloseDisplay();
            return 1;
        }
        // A new engine starts from class-initial settings: the run's own go in after it.
        ApplySettings(options);
        LoadServiceSettings();
        engine.SetStore(store.get());
        if (sound) {
            engine.UseAudio(sound.get());
            // Heard sounds are made in the background; a silent run makes only those it plays.
            game::PrepareGameClips();
        }
        scenes::RegisterContent(options.data);
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        if (auto problem = LevelProblem(options)) {
            std::fprintf(stderr, "nitroridge: %s\n", problem->second.c_str());
            if (window) app::CloseDisplay();
            return problem->first;
        }
        // The replay's bike for this run only: the saved choice stays.
        if (replay) game::GlobalValuesManager::choseBike = replay->bike;

        if (window) {
            int code = options.campaign
                           ? app::RunWindowCampaign(engine, options)
                           : app::RunWindowRide(engine, options, replay,
                                                options.profile ? *options.profile : engine::UserDataDir("nitroridge"));
            app::CloseDisplay();
            return code;
        }
        if (options.screen) {
            const int code = app::RunHeadlessScreen(engine, options);
            if (code == 0 && options.screenshot && !WriteOffscreenScreenshot(*options.screenshot)) return 1;
            return code;
        }
        if (options.campaign) {
            const int code = app::RunHeadlessCampaign(engine, options);
            if (options.screenshot && !WriteOffscreenScreenshot(*options.screenshot)) return 1;
            return code;
        }
        if (options.battle) {
            const app::BattleSummary battle = app::RunHeadlessBattle(engine, options);
            std::printf("%s\n", app::FormatBattleSummary(battle).c_str());
            if (options.screenshot && !WriteOffscreenScreenshot(*options.screenshot)) return 1;
            return battle.riders > 0 ? 0 : 2;
        }
        return RideHeadless(engine, options, replay);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        if (window) app::CloseDisplay();
        return 1;
    }
}
