/*
 * Checks how saved progress turns into the game's static state at start-up and how changes get
 * back into the store. A test usually seeds the store, calls Launch, and then compares the static
 * fields of G or the stored keys. The store outlives the engine, so calling Launch again acts as a
 * restart over the same progress. Values written straight to the store are seen by the statics
 * after the next Launch, not before.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"

using engine::Prefs;
using game::GlobalValuesManager;
using G = game::GlobalValuesManager;

namespace {

// Boots the start-up scene over a store, as a launch of the game does: every launch is a new
// engine (to the game, a new process) with the run's settings, over the same saved progress.
class GameStateTest : public ::testing::Test {
protected:
    // Starts the game anew over the current store. The old engine is destroyed before the next is
    // made, so two never exist at once, and the settings, store and content are in place before
    // the start-up scene loads, because that load is what reads them. The default argument also
    // puts the settings back to their defaults, so test mode does not leak into later launches.
    void Launch(const game::GameSettings& settings = {}) {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        game::GameSettings::Current() = settings;
        engine_->SetStore(store.get());
        support::InstallGameContent();
        engine_->LoadSceneNow(scenes::kStartupScene);
        engine_->RunFrame(0);
    }

    // Declaration order matters: the store opens a file inside the folder, and members are
    // destroyed in reverse, so the engine goes first, then the store, then the folder.
    support::ScratchFolder scratch;
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::Open(scratch / "progress.db");
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(GameStateTest, FirstStartCreatesEveryKeyWithItsDefault) {
    Launch();
    std::map<std::string, int> expected = {
        {"Coin", 0},
        {"CurrentLevel", 1},
        {"UnlockLevel", 1},
        {"ChoseBike", 1},
        {"MusicOn", 1},
        {"SoundOn", 1},
        {"MapIndex", 20},
        {"LevelCount", 1},
        {"hasShowRate", 0},
        {"FreeSpeedUp", 0},
        {"UnlockAiMatch", 0},
        {"WatchVideoToUnlockAiMatch", 0},
        {"AILevelCount", 0},
        {"CurrentAILevel", 0},
        {"FirstTimePlayLevelOne", 0},
        {"firstTimePlayLevelTwo", 0},
    };
    // Bikes 2 to 18 have two keys each, 34 in all; bike 1 has no unlock key.
    for (int n = 2; n <= 18; ++n) {
        expected["UnlockBike" + std::to_string(n)] = 0;
        expected["WatchVideoToUnlockBike" + std::to_string(n)] = 0;
    }
    for (auto& [key, value] : expected) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        // The fallback of -1 is no default of any key, so a missing key cannot pass for a stored
        // 0.
        EXPECT_EQ(store->GetInt(key, -1), value) << key;
    }
    EXPECT_FALSE(store->HasKey("UnlockBike1")) << "bike 1 is always owned";
    EXPECT_FALSE(G::isAllUnlockSkin);
    // Both keys hold 0 after this start, yet both flags are true: the tutorials are still due.
    EXPECT_TRUE(G::firstTimePlayLevelOne);
    EXPECT_TRUE(G::firstTimePlayLevelTwo);
    EXPECT_TRUE(G::musicOn);
    EXPECT_TRUE(G::soundOn);
    EXPECT_EQ(G::maxLevel, 100);
    EXPECT_EQ(G::show_challenge, 1);
    EXPECT_EQ(G::showTrySkinPanelTimes, 3);
    EXPECT_EQ(G::tryBikeId, 1);
    EXPECT_FALSE(G::isTrySkin);
}

// The two flags follow different rules. Level one is due only while its key is absent, so the
// first start uses it up; level two is due while its key holds 0, and storing 1 ends it.
TEST_F(GameStateTest, SecondStartRemembersTheTutorials) {
    Launch();
    Launch();
    EXPECT_FALSE(G::firstTimePlayLevelOne) << "its key exists now";
    EXPECT_TRUE(G::firstTimePlayLevelTwo) << "still 0, so still due";
    store->SetInt("firstTimePlayLevelTwo", 1);
    Launch();
    EXPECT_FALSE(G::firstTimePlayLevelTwo);
}

TEST_F(GameStateTest, SavedProgressComesBackOnTheNextLaunch) {
    Launch();
    G::instance->AddCoin(250);
    G::instance->DecreaseCoin(50);
    G::instance->ChoseBike(7);
    // Written past the game, as an edit to the store alone; the launch below must pick it up.
    store->SetInt("MusicOn", 0);
    // Closing and reopening the file shows that the coins and the bike reached the disk and were
    // not just left over in the statics or the open store.
    store.reset();  // the game closes
    store = engine::KeyValueStore::Open(scratch / "progress.db");
    Launch();
    EXPECT_EQ(G::coin, 200);
    EXPECT_EQ(G::choseBike, 7);
    EXPECT_FALSE(G::musicOn);
    EXPECT_TRUE(G::soundOn);
}

TEST_F(GameStateTest, AllBikesOwnedMeansAllUnlocked) {
    for (int n = 2; n <= 18; ++n) store->SetInt("UnlockBike" + std::to_string(n), 1);
    Launch();
    EXPECT_TRUE(G::isAllUnlockSkin);
    // A single locked bike is enough to clear the flag, which is worked out again at launch.
    store->SetInt("UnlockBike18", 0);
    Launch();
    EXPECT_FALSE(G::isAllUnlockSkin);
}

TEST_F(GameStateTest, UnlockLevelMovesTheStoredLevelOnly) {
    // The step starts from the stored 9, not from the level being played: both stored keys become
    // 10, while the static stays 4 so that the replay goes on undisturbed.
    store->SetInt("UnlockLevel", 9);
    Launch();
    G::currentLevel = 4;  // replaying an old level
    G::instance->UnlockLevel();
    EXPECT_EQ(store->GetInt("UnlockLevel"), 10);
    EXPECT_EQ(store->GetInt("CurrentLevel"), 10);
    EXPECT_EQ(G::currentLevel, 4);
}

TEST_F(GameStateTest, CoinsAreSavedAndFlagged) {
    Launch();
    G::changeCoin = false;
    G::instance->AddCoin(30);
    EXPECT_TRUE(G::changeCoin);
    G::instance->DecreaseCoin(50);  // the caller checks the balance
    // 0 + 30 - 50 = -20: DecreaseCoin has no floor at zero and saves the negative count as it is.
    EXPECT_EQ(G::coin, -20);
    EXPECT_EQ(store->GetInt("Coin"), -20);
}

// A count past the int range once read as 276447231; now it reads as the largest int, and coins
// added to it stay there instead of overflowing.
TEST_F(GameStateTest, ACoinCountPastTheIntRangeReadsAsTheLargestAndStaysThere) {
    store->SetInt64("Coin", 99'999'999'999'999);
    Launch();
    EXPECT_EQ(G::coin, std::numeric_limits<int>::max());
    G::instance->AddCoin(100);
    EXPECT_EQ(G::coin, std::numeric_limits<int>::max());
    // Taking away the smallest int means adding 2147483648, and negating it as an int would
    // overflow. The true sum, 4294967295, is held at the largest int.
    G::instance->DecreaseCoin(std::numeric_limits<int>::min());
    EXPECT_EQ(G::coin, std::numeric_limits<int>::max());
}

TEST_F(GameStateTest, TestModeOverwritesProgressOnEveryStart) {
    game::GameSettings developer;
    developer.testMode = true;
    for (int round = 0; round < 2; ++round) {
        Launch(developer);
        EXPECT_EQ(G::currentLevel, 63);
        EXPECT_EQ(G::unlockLevel, 80);
        EXPECT_EQ(G::coin, 999999);
        EXPECT_TRUE(G::isAllUnlockSkin);
        // The second round must show 999999 again, which proves that test mode replaces progress
        // already stored and does not merely fill in missing keys.
        store->SetInt("Coin", 5);
    }
}

TEST_F(GameStateTest, StoredIndicesAreClampedToTheirRange) {
    struct Case {
        const char* key;
        int stored;
        int* field;
        int expected;
    };
    // The rows try both sides of each range: levels 1 to 100, bikes 1 to 18, maps 1 to 20, and AI
    // levels 0 to 99, which count from zero.
    for (Case c :
         {Case{"CurrentLevel", 500, &G::currentLevel, 100}, Case{"CurrentLevel", -4, &G::currentLevel, 1},
          Case{"ChoseBike", 0, &G::choseBike, 1}, Case{"ChoseBike", 40, &G::choseBike, 18},
          Case{"MapIndex", 0, &G::mapIndex, 1}, Case{"MapIndex", 99, &G::mapIndex, 20},
          Case{"CurrentAILevel", -3, &G::currentAILevel, 0}, Case{"CurrentAILevel", 1000, &G::currentAILevel, 99}}) {
        // Wipes the row before, so that a launch sees one odd value and defaults for the rest.
        store->DeleteAll();
        store->SetInt(c.key, c.stored);
        Launch();
        EXPECT_EQ(*c.field, c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(GameStateTest, AnalyticsLevelNumberWrapsPastTheLastLevel) {
    Launch();
    struct Case {
        int levelCount;
        int expected;
    };
    // Counts up to 100 are passed on as they are. Beyond that the rows give 10000 plus the excess
    // over 100: 101 gives 10001 and 250 gives 10000 + 150 = 10150.
    for (Case c : {Case{1, 1}, Case{100, 100}, Case{101, 10001}, Case{250, 10150}}) {
        G::levelCount = c.levelCount;
        EXPECT_EQ(G::AnalyticsLevel(), c.expected) << c.levelCount;
    }
}

TEST(GameSettingsTest, LanguageFollowsTheLocale) {
    struct Case {
        const char* locale;
        bool english;
    };
    // Both zh rows turn English off, with or without an encoding suffix; other languages, such as
    // German, and the plain "C" locale fall back to English.
    for (Case c : {Case{"zh_CN.UTF-8", false}, Case{"zh_TW", false}, Case{"en_GB.UTF-8", true}, Case{"C", true},
                   Case{"", true}, Case{"de_DE", true}}) {
        EXPECT_EQ(game::GameSettings::EnglishForLocale(c.locale), c.english) << c.locale;
    }
}

}  // namespace
