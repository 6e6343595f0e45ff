/*
 * Launches the game, loads rides and checks what the load leaves behind: the level built, the
 * global flags, the stored keys, the sky and the log. The tests steer a ride through stored keys
 * and static members of G, set before LoadRide or GameManager's LoadScene reads them, and
 * recognise the result by finding objects in the new scene. Two tests register level files from a
 * scratch folder to see how broken and changed files are treated. The last two run game time
 * forward to check pop-ups and delayed calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Layers.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/Layers.h"
#include "game/controls/Camera2DNew.h"
#include "game/level/BikeSpawnPosition.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTemplates.h"
#include "game/state/CoverPanel.h"
#include "game/state/DornTools.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"
#include "game/state/MsgPanel.h"
#include "game/vehicle/Bike.h"
#include "scenes/Scenes.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"

using engine::GameObject;
using engine::Prefs;
using G = game::GlobalValuesManager;

namespace {

// A launched game, ready to load rides.
class RideStartTest : public support::LaunchedGame {
protected:
    // Catalogue index of the level built inside the ride's container.
    int BuiltLevelIndex() {
        // The level is recognised by its object's name, which is the last part of its catalogue
        // path with "(Clone)" added: "Levels/level_003" matches "level_003(Clone)" and gives 2. A
        // path without a slash also works, because npos + 1 wraps to 0 and keeps the whole string.
        // The result is -1 when no level was built or its name is not in the catalogue.
        auto* info = engine::FindObjectOfType<game::LevelInfo>();
        if (!info) return -1;
        const auto& pass = G::levelConfig->LevelPass;
        std::string name = info->gameObject().name();
        for (size_t i = 0; i < pass.size(); ++i) {
            if (pass[i].substr(pass[i].rfind('/') + 1) + "(Clone)" == name) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(RideStartTest, CatalogueHoldsTheLevelsInNumericOrder) {
    ASSERT_GE(G::levelConfig->GetLevelCount(), 100);
    EXPECT_EQ(G::levelConfig->LevelPass[0], "Levels/level_001");
    EXPECT_EQ(G::levelConfig->LevelPass[99], "Levels/level_100");
}

TEST_F(RideStartTest, TheLaunchedGameNamesEveryLayerItUses) {
    // The numbers are constants in the code while the names are looked up at run time, so the two
    // can drift apart unless they are compared here.
    const std::pair<const char*, int> named[] = {{"Default", game::kDefaultLayer},
                                                 {"Enemy", game::kEnemyLayer},
                                                 {"Player", game::kPlayerLayer},
                                                 {"EnemyStop", game::kEnemyStopLayer}};
    for (auto [name, layer] : named) EXPECT_EQ(engine::Layers::NameToLayer(name), layer) << name;
}

TEST_F(RideStartTest, TheSpawnedBikeBoostsWithTheCamerasWind) {
    LoadRide();
    GameObject* unit = GameObject::Find("BikeAndCharacter(Clone)");
    auto* bike = unit ? unit->GetComponentInChildren<game::Bike>() : nullptr;
    ASSERT_NE(bike, nullptr);
    // The wind is the camera's second child, so reordering the camera's children breaks this link.
    // Addresses are compared because the bike must hold that very object.
    EXPECT_EQ(bike->wind.Get(), &GameObject::Find("Main Camera")->transform().GetChild(1)->gameObject());
}

TEST_F(RideStartTest, NormalRideBuildsTheStoredLevelAndClearsTheRideFlags) {
    // Leftovers of an earlier ride are planted first; otherwise the checks after the load would
    // pass on values that were clear from the start.
    G::isGameOver = G::isOverTime = G::hideTrain = true;
    G::revivePoint = {4, 5, 0};
    G::failReason = "头部被撞";
    Prefs::SetInt("CurrentLevel", 3);
    G::currentLevel = 9;  // the stored key decides
    LoadRide();
    // Stored levels count from 1 and the catalogue from 0, so stored level 3 is index 2. Index 8
    // would mean that G::currentLevel had won.
    EXPECT_EQ(BuiltLevelIndex(), 2);
    EXPECT_FALSE(G::isGameOver || G::isOverTime || G::hideTrain);
    EXPECT_EQ(G::revivePoint, engine::Vec3{});
    EXPECT_TRUE(G::failReason.empty());

    GameObject* container = GameObject::Find("LevelRoot(Clone)");
    ASSERT_NE(container, nullptr);
    auto* spawn = engine::FindObjectOfType<game::BikeSpawnPosition>();
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->gameObject().name(), "BikeSpawnPosition");
    // One object stands between the spawn point and the container, so moving the spawn point
    // deeper into the level's tree breaks this.
    EXPECT_EQ(spawn->transform().parent()->parent(), &container->transform());
    GameObject* camera = GameObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(spawn->cameraNew.Get(), camera->GetComponent<game::Camera2DNew>())
        << "the level start keeps the follow camera";
}

TEST_F(RideStartTest, StoredLevelOutsideTheCatalogueRidesTheNearestLevel) {
    Prefs::SetInt("CurrentLevel", 4000);
    engine::LogCapture log;
    LoadRide();
    // 99 is the last index of a catalogue of exactly 100 levels. A longer catalogue would move the
    // nearest level to 4000 and this number with it.
    EXPECT_EQ(BuiltLevelIndex(), 99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "stored level 4000"));
}

TEST_F(RideStartTest, BattlesWalkDownTheCatalogueInBlocksOfFive) {
    G::isBattle = true;
    struct Case {
        int mapIndex;
        int lowest;
        int storedAfter;
    };
    // Block n covers the indices 5(n - 1) to 5(n - 1) + 4, so block 20 is 95 to 99 and block 1 is
    // 0 to 4. Each ride stores the next lower block, and block 1 wraps round to 20.
    for (Case c : {Case{20, 95, 19}, Case{19, 90, 18}, Case{2, 5, 1}, Case{1, 0, 20}}) {
        G::mapIndex = c.mapIndex;
        // Read before the load, since the ride itself raises the counter; both the static member
        // and the stored key must then be one higher.
        int battles = G::AiLevelCount;
        LoadRide();
        EXPECT_GE(G::currentAILevel, c.lowest) << "block " << c.mapIndex;
        EXPECT_LE(G::currentAILevel, c.lowest + 4) << "block " << c.mapIndex;
        EXPECT_EQ(BuiltLevelIndex(), G::currentAILevel);
        EXPECT_EQ(Prefs::GetInt("MapIndex"), c.storedAfter);
        EXPECT_EQ(G::AiLevelCount, battles + 1);
        EXPECT_EQ(Prefs::GetInt("AILevelCount"), battles + 1);
        EXPECT_NE(GameObject::Find("LevelAIRoot(Clone)"), nullptr);
        EXPECT_EQ(GameObject::Find("BikeAndCharacter(Clone)"), nullptr) << "the battle container brings the riders";
    }
}

TEST_F(RideStartTest, EverySkyCanBeDrawnAndEachIsAMaterial) {
    std::set<std::string> skies;
    // One ride shows one sky, so the set is gathered over many. If the four are equally likely, 40
    // rides miss a given one with a chance of 0.75 to the 40th power, about 1 in 100,000.
    for (int i = 0; i < 40; ++i) {
        LoadRide();
        const std::string& sky = engine.activeScene()->skybox();
        EXPECT_NE(engine::Resources::FindSky(sky), nullptr) << sky;
        skies.insert(sky);
    }
    EXPECT_EQ(skies, (std::set<std::string>{"SkyBox/SkyBox1", "SkyBox/SkyBox2", "SkyBox/SkyBox3", "SkyBox/SkyBox4"}));
}

TEST_F(RideStartTest, GameManagerKeepsLockedLevelsLocked) {
    ASSERT_NE(game::GameManager::instance, nullptr);
    Prefs::SetInt("UnlockLevel", 4);
    // With level 4 as the highest unlocked, 5 is the first that must be refused and 4 the last
    // that must start.
    game::GameManager::instance->LoadScene(5);
    // A frame of zero length gives a requested scene change the chance to happen without moving
    // game time on. Without it the check could pass just because the change was still waiting.
    engine.RunFrame(0);
    EXPECT_NE(engine.activeScene()->name(), scenes::kRideScene);

    game::GameManager::instance->LoadScene(4);
    engine.RunFrame(0);
    EXPECT_EQ(engine.activeScene()->name(), scenes::kRideScene);
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 4);
    EXPECT_EQ(BuiltLevelIndex(), 3);
}

TEST_F(RideStartTest, GameManagerDoesNotStartALevelThatIsNotAvailable) {
    // With 100 levels unlocked the lock cannot be what stops level 7, so the refusal has to come
    // from its empty catalogue entry at index 6.
    Prefs::SetInt("UnlockLevel", 100);
    G::levelConfig->LevelPass[6].clear();  // level 7's file did not load
    engine::LogCapture log;
    game::GameManager::instance->LoadScene(7);
    engine.RunFrame(0);
    EXPECT_NE(engine.activeScene()->name(), scenes::kRideScene);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level 7 is not available"));
}

// Level N is the file numbered N: a broken file is read only when its level is asked for, is then
// refused with its reason, and moves no other level.
TEST_F(RideStartTest, ABrokenLevelFileIsRefusedWhenAskedForAndMovesNoOther) {
    support::ScratchFolder scratch;
    const std::filesystem::path& dir = scratch.path();
    // Levels 1 and 3 are good copies on either side of the broken one, so a catalogue that dropped
    // level 2 and closed the gap would show up as a wrong level 3.
    for (const char* name : {"level_1.json", "level_3.json"}) {
        std::filesystem::copy_file(std::filesystem::path(NITRO_DATA_DIR) / "levels/level_001.json", dir / name);
    }
    std::ofstream(dir / "level_2.json") << R"({"format": 1, "name": "broken", "terrain": "lava"})";
    engine::LogCapture log;
    // The count includes the broken file, because registering does not look inside it.
    EXPECT_EQ(game::RegisterLevelTemplates(dir, game::LevelObjectKinds::Game(), "BadLevelsTest"), 3);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "level 2")) << "no file is read before it is asked for";

    game::LevelConfig catalogue;
    catalogue.LevelPassPath = "BadLevelsTest";
    catalogue.LevelRootPath = "Prefabs/LevelRoot";
    catalogue.LoadResources();
    EXPECT_EQ(catalogue.LevelPass,
              (std::vector<std::string>{"BadLevelsTest/level_1", "BadLevelsTest/level_2", "BadLevelsTest/level_3"}));
    EXPECT_TRUE(catalogue.HasLevel(1));
    EXPECT_FALSE(catalogue.HasLevel(2));
    EXPECT_TRUE(catalogue.HasLevel(3));
    EXPECT_FALSE(catalogue.HasLevel(4));
    const std::string reason = (dir / "level_2.json").string() + ": at /terrain: ";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level 2 is not available: " + reason)) << reason;
    // rfind from position 0 can match only at the start, so this asks whether the problem text
    // begins with the file and the place in it.
    EXPECT_EQ(engine::Resources::TemplateProblem("BadLevelsTest/level_2").rfind(reason, 0), 0u);
    // The earlier refusal is wiped from the capture so that the next check sees only what
    // InitLevelByID logs.
    log.Clear();
    // InitLevelByID takes an index from 0 while HasLevel takes a level number from 1: index 1 is
    // the broken level 2, and index 2 is the good level 3.
    EXPECT_EQ(catalogue.InitLevelByID(1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level 2 is not available"));
    EXPECT_EQ(engine::Resources::Instantiate("BadLevelsTest/level_2"), nullptr) << "the template itself refuses too";
    ASSERT_NE(catalogue.InitLevelByID(2), nullptr);
}

// A level file is parsed once for the process, but every engine gets its own templates, and a file
// that changed is read again.
TEST_F(RideStartTest, EveryEngineGetsTheLevelsAndAChangedFileIsReadAgain) {
    support::ScratchFolder scratch;
    const std::filesystem::path level = scratch / "level_1.json";
    std::filesystem::copy_file(std::filesystem::path(NITRO_DATA_DIR) / "levels/level_001.json", level);
    auto registerLevels = [&] {
        return game::RegisterLevelTemplates(scratch.path(), game::LevelObjectKinds::Game(), "CachedLevels");
    };
    ASSERT_EQ(registerLevels(), 1);
    EXPECT_EQ(engine::Resources::TemplateProblem("CachedLevels/level_1"), "");
    Restart();
    EXPECT_FALSE(engine::Resources::HasTemplate("CachedLevels/level_1")) << "a new engine starts without them";
    // The file has not changed since the first engine registered it, so this covers the repeated
    // registration, which must still fill the new engine's templates.
    EXPECT_EQ(registerLevels(), 1);
    EXPECT_TRUE(engine::Resources::HasTemplate("CachedLevels/level_1"));

    // The same path now holds different content, so an answer kept from the first reading would
    // wrongly report no problem.
    std::ofstream(level) << R"({"format": 1, "name": "broken", "terrain": "lava"})";
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(registerLevels(), 1);
    EXPECT_NE(engine::Resources::TemplateProblem("CachedLevels/level_1"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, level.string() + ": at /terrain: "));
}

TEST_F(RideStartTest, MessagePopUpShowsTheRewardTextThenHides) {
    GameObject& popup = GameObject::Create("Msg");
    // The pop-up stays inactive until its text object, its panel and the reward text are in place,
    // so that switching it on is what shows the message.
    popup.SetActive(false);
    auto& text = GameObject::Create("Text", &popup.transform()).AddComponent<engine::ui::Text>();
    popup.AddComponent<game::MsgPanel>();
    G::rewardStr = "Revive success!";
    popup.SetActive(true);
    EXPECT_EQ(text.text, "Revive success!");
    // The pop-up must still be there after 2.4 s and be gone after 2.6 s, which pins the hiding to
    // that gap without depending on one exact frame. The cover below is held in the same way
    // between 0.45 s and 0.55 s.
    Run(2.4f);
    EXPECT_TRUE(popup.activeSelf());
    Run(0.2f);
    EXPECT_FALSE(popup.activeSelf());

    GameObject& cover = GameObject::Create("Cover");
    cover.AddComponent<game::CoverPanel>();
    Run(0.45f);
    EXPECT_TRUE(cover.activeSelf());
    Run(0.1f);
    EXPECT_FALSE(cover.activeSelf());
}

TEST_F(RideStartTest, DelayToRunsOnceOnGameTimeAndDiesWithKillAll) {
    int calls = 0;
    game::DornTools::DelayTo([&] { ++calls; }, 1.0f);
    // The checks at 0.9 s and 1.1 s stand on either side of the 1 s delay.
    Run(0.9f);
    EXPECT_EQ(calls, 0);
    Run(0.2f);
    EXPECT_EQ(calls, 1);

    game::DornTools::DelayTo([&] { ++calls; }, 1.0f);
    engine::Tweens::KillAll();
    // Twice the delay passes, so the killed call would have run by now. The count staying at 1
    // also shows that the first call does not repeat.
    Run(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
