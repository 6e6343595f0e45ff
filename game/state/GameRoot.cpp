/*
 * Prepares a ride as its scene wakes: clears the flags the last ride left in GlobalValuesManager,
 * sets a sky and has the level catalogue build either a battle track or the stored normal level.
 * Battles walk down through blocks of tracks, with their place saved in Prefs, unless a track was
 * picked beforehand. The sky is set a second time at the end, because the terrain is known only
 * once the level is built.
 */
#include "game/state/GameRoot.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"
#include "game/state/LevelInfo.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

using engine::Log;
using engine::Prefs;

namespace game {

using G = GlobalValuesManager;

std::optional<int> GameRoot::requestedTrack;

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&GameRoot::ResetStatics);
}

void GameRoot::ResetStatics() { requestedTrack.reset(); }

void GameRoot::Awake() {
    G::hideTrain = false;
    G::isOverTime = false;
    G::revivePoint = {};
    G::isGameOver = false;
    // A loss reason belongs to one ride; a later loss that sets none must not report an old one.
    G::failReason.clear();
    // No result screen is up in a new ride, however the last one was left.
    G::isOverPanelShow = false;
    G::isFinish = false;

    // One draw serves both skies, so the terrain changes the set but not the number. The ordinary
    // sky stays when there is no catalogue or no level data.
    const int sky = engine::Random::RangeInclusive(0, kSkyCount - 1);
    engine::Scene* scene = engine::Engine::Current().activeScene();
    scene->SetSkybox(SkyBoxName(TerrainType::Ordinary, sky));

    if (!G::levelConfig) {
        Log::Error("GameRoot: the level catalogue is not loaded; no level to ride");
        return;
    }
    if (G::isBattle) {
        StartBattle();
    } else {
        StartNormalRide();
    }
    if (const auto* level = engine::FindObjectOfType<LevelInfo>(); level && level->data)
        scene->SetSkybox(SkyBoxName(level->data->terrain, sky));
}

std::string GameRoot::SkyBoxName(TerrainType terrain, int index) {
    // Draws count from 0 and names from 1: index 2 gives "SkyBox3", and an index of 9 is held to 3
    // and gives "SkyBox4".
    const std::string number = std::to_string(std::clamp(index, 0, kSkyCount - 1) + 1);
    switch (terrain) {
        case TerrainType::Sand: return "SkyBox/Sand/SkyBox" + number;
        case TerrainType::Snow: return "SkyBox/Snow/SkyBox" + number;
        case TerrainType::Ordinary: break;
    }
    return "SkyBox/SkyBox" + number;
}

void GameRoot::StartBattle() {
    // The developers' chooser sets the track itself while the battle test switch is on.
    const bool chosen = G::instance && G::instance->isTestAi && G::currentAILevel >= 0 &&
                        G::currentAILevel < G::levelConfig->GetLevelCount();
    // A requested track wins over the chooser's and is used up here. This path counts the battle
    // but leaves mapIndex alone, so the walk down the blocks later goes on from the same place.
    if (requestedTrack || chosen) {
        if (requestedTrack) G::currentAILevel = *requestedTrack;
        requestedTrack.reset();
        G::levelConfig->InitLevelAIByID(G::currentAILevel);
        G::AiLevelCount += 1;
        Prefs::SetInt("AILevelCount", G::AiLevelCount);
        return;
    }
    G::mapIndex = std::clamp(G::mapIndex, 1, G::kBattleBlocks);
    // Both ends are inclusive: block 4 draws from tracks 15 to 19, block 1 from 0 to 4.
    G::currentAILevel = engine::Random::RangeInclusive(kTracksPerBlock * G::mapIndex - kTracksPerBlock,
                                                       kTracksPerBlock * G::mapIndex - 1);
    G::levelConfig->InitLevelAIByID(G::currentAILevel);
    // The step is saved as the battle starts, so one left early still uses up its block. After
    // block 1 the walk begins again at the highest.
    G::mapIndex -= 1;
    if (G::mapIndex == 0) G::mapIndex = G::kBattleBlocks;
    Prefs::SetInt("MapIndex", G::mapIndex);
    G::AiLevelCount += 1;
    Prefs::SetInt("AILevelCount", G::AiLevelCount);
}

void GameRoot::StartNormalRide() {
    if (G::instance) G::instance->revivePointOfSpecialPos = {};
    int stored = Prefs::GetInt("CurrentLevel", 1);
    int level = G::ClampLevel(stored);
    if (level != stored) {
        Log::Warn(
            Log::Cat("stored level ", stored, " is outside 1..", G::PlayableLevelCount(), "; riding level ", level));
    }
    // Levels count from 1, catalogue ids from 0. The level comes from Prefs and not from
    // G::currentLevel, so code that wants a certain level ridden must store it first, as
    // RideWatch::Watch does.
    G::levelConfig->InitLevelByID(level - 1);
    if (stored <= kReportedGuideLevels) {
        services::ServiceCall("level entry event", [stored] {
            services::QmGameAnalytics::EventWithName("关卡:" + std::to_string(stored) + "_用户进入");
        });
    }
}

}  // namespace game
