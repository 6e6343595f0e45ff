#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "game/replay/Replay.h"
#include "game/replay/RideWatch.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "tests/support/LaunchedGame.h"

namespace {

using G = game::GlobalValuesManager;

class RideWatchTest : public support::LaunchedGame {
protected:
    static const game::LevelData* LevelOnScreen() {
        const auto* info = engine::FindObjectOfType<game::LevelInfo>();
        return info ? info->data.get() : nullptr;
    }
};

// The first win of the newest level stores the next level as the current one; watching that win
// still rides the level it was won on, and the watch leaves the stored level as the win left it.
TEST_F(RideWatchTest, WatchingAFirstWinRidesItsLevelAndLeavesTheNextOneStored) {
    Ride(1);
    Frame();
    const game::LevelData* levelOne = LevelOnScreen();
    ASSERT_NE(levelOne, nullptr);
    G::unlockLevel = 2;
    engine::Prefs::SetInt("UnlockLevel", 2);
    engine::Prefs::SetInt("CurrentLevel", 2);
    auto run = std::make_shared<game::Replay>();
    run->level = 1;
    run->Append({});
    game::RideWatch::Offer(run);

    ASSERT_TRUE(game::RideWatch::Watch());
    Frame();  // the ride scene loads at the end of it
    game::RideWatch::Begin();
    Frame();
    EXPECT_EQ(LevelOnScreen(), levelOne);
    EXPECT_EQ(G::currentLevel, 1);

    G::isOverPanelShow = true;  // the result screen is coming
    Frame();
    EXPECT_EQ(engine::Prefs::GetInt("CurrentLevel", 0), 2);
}

}  // namespace
