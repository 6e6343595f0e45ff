#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasOverlay.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"

extern char** environ;

namespace {

using G = game::GlobalValuesManager;

// One rendered frame of a ride on level 1 at 1280 × 720, drawn offscreen: the whole frame
// (simulation, art rebuilt from the bodies, projection, the interface, rasterising). The frames
// timed are those of the same ten seconds, from three seconds in, however many iterations run:
// the ride starts again after them, untimed.
void BM_RenderedRideFrame720p(benchmark::State& state) {
    auto store = engine::KeyValueStore::OpenInMemory();
    {
        engine::Engine engine;
        engine.SetStore(store.get());
        scenes::RegisterContent(NITRO_DATA_DIR);
        engine::OffscreenRenderer offscreen(1280, 720);
        engine::RenderSystem& render = engine.AddSystem<engine::RenderSystem>(offscreen);
        engine::ui::CanvasOverlay canvases;
        render.AddOverlay(&canvases);
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
        G::currentLevel = 1;
        engine::Prefs::SetInt("CurrentLevel", 1);
        constexpr int kLeadInFrames = 180, kTimedFrames = 600;
        auto startRide = [&] {
            engine.LoadScene(scenes::kRideScene);
            engine.RunFrame(0);
            for (int i = 0; i < kLeadInFrames; ++i) {
                G::isSpeedUp = true;
                engine.RunFrame(1.0f / 60);
            }
        };
        startRide();
        int framesLeft = kTimedFrames;
        for (auto _ : state) {
            if (framesLeft-- == 0) {
                state.PauseTiming();
                startRide();
                framesLeft = kTimedFrames - 1;
                state.ResumeTiming();
            }
            G::isSpeedUp = true;
            engine.RunFrame(1.0f / 60);
        }
        state.counters["triangles"] = static_cast<double>(render.lastBatch().TriangleCount());
        render.RemoveOverlay(&canvases);
        engine.RemoveSystem<engine::RenderSystem>();
    }
}
BENCHMARK(BM_RenderedRideFrame720p)->Unit(benchmark::kMillisecond)->MinTime(2);

struct ProcessRun {
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs the game as its own process and waits for it: the wall time and its peak resident memory.
ProcessRun RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = NITRO_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(program + " failed");
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

std::string ScratchPng(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Process start to the first rendered frame: a headless start that draws its first frame and
// writes it out (content registered, start-up scene, the ride scene of level 1 loaded).
void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string png = ScratchPng("nitroridge-bench-first-frame.png");
    RunGame({"--headless", "--level", "1", "--seconds", "0.016", "--screenshot", png});  // warm the caches
    for (auto _ : state) {
        ProcessRun run = RunGame({"--headless", "--level", "1", "--seconds", "0.016", "--screenshot", png});
        state.SetIterationTime(run.seconds);
    }
    std::filesystem::remove(png);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same in a window (run the benchmarks under xvfb-run for it): process start to the window's
// first frame of the ride, shown, and the exit after it. Its own profile folder, so that a game
// open on the player's progress does not stop it.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run the benchmarks under xvfb-run for the window's figure");
        return;
    }
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "nitroridge-bench-window";
    const std::vector<std::string> args = {"--mute",    "--level",       "1", "--seconds", "0.016",
                                           "--profile", profile.string()};
    RunGame(args);  // warm the caches
    for (auto _ : state) state.SetIterationTime(RunGame(args).seconds);
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_WindowStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Peak resident memory of a one-minute ride of the last level by the autopilot, every frame drawn
// offscreen at 1280 x 720 (the benchmark ride); the ride does not end before the minute is up.
void BM_OneMinuteRidePeakMemory(benchmark::State& state) {
    const std::string png = ScratchPng("nitroridge-bench-minute.png");
    long peak = 0;
    for (auto _ : state) {
        ProcessRun run = RunGame(
            {"--headless", "--benchmark", "--autopilot", "--level", "100", "--seconds", "60", "--screenshot", png});
        peak = std::max(peak, run.peakKilobytes);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    std::filesystem::remove(png);
}
BENCHMARK(BM_OneMinuteRidePeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
