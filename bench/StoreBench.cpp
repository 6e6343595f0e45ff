#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDir() {
    static std::mt19937_64 names{std::random_device{}()};
    fs::path dir = fs::temp_directory_path() / engine::Log::Cat("nitroridge-bench-", ::getpid(), "-", names());
    fs::create_directories(dir);
    return dir;
}

// What a game pays for one save: a changed value, written durably to a real file.
void BM_StoreSetInt(benchmark::State& state) {
    const fs::path dir = FreshDir();
    {
        auto store = engine::KeyValueStore::Open(dir / "profile.db");
        int coins = 0;
        for (auto _ : state) store->SetInt("coins", ++coins);
    }
    state.SetItemsProcessed(state.iterations());
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_StoreSetInt);

// Per-frame reads, served from the cache; keys are built up front as the game builds them once.
void BM_StoreGetInt(benchmark::State& state) {
    auto store = engine::KeyValueStore::OpenInMemory();
    std::vector<std::string> keys;
    for (int i = 0; i < 256; ++i) {
        keys.push_back(engine::Log::Cat("StarLevel", i));
        store->SetInt(keys.back(), i);
    }
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[next++ % keys.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetInt);

}  // namespace
