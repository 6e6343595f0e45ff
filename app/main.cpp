#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/UserDataDir.h"
#include "game/state/GameSettings.h"
#include "scenes/Scenes.h"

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
    settings.isEnglish = options.lang ? *options.lang == "en"
                                      : game::GameSettings::EnglishForLocale(game::GameSettings::LocaleFromEnvironment());
    settings.testMode = options.testMode;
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
    // No window yet: every run is the headless ride.
    options.headless = true;

    try {
        auto store = OpenStore(options);
        ApplySettings(options);
        engine::Engine engine(engine::EngineSettings{0.02f, 5, options.seed});
        engine.SetStore(store.get());
        scenes::RegisterContent(options.data);
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);

        app::RideSummary summary = app::RunHeadlessRide(engine, options);
        std::printf("%s\n", app::FormatSummary(summary).c_str());
        return 0;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return 1;
    }
}
