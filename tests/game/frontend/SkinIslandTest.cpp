#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalValuesManager.h"
#include "services/core/QmCommon.h"
#include "tests/game/frontend/FrontEndFixture.h"

using engine::Prefs;
using G = game::GlobalValuesManager;

namespace {

// The menu's island for bike 18, which the band ending at level 25 hands out.
constexpr const char* kSlot = "NewMainPanel/IslandSlot18";
constexpr const char* kIsland = "NewMainPanel/IslandSlot18/SkinIsland";
constexpr const char* kButton = "NewMainPanel/IslandSlot18/SkinIsland/videoBtn";

class SkinIslandTest : public support::FrontEnd {
protected:
    std::string Text(const std::string& path) { return At(path).GetComponent<engine::ui::Text>()->text; }
    std::string Count() { return Text(std::string(kButton) + "/videoBtnTxt"); }
    void Watch() {
        Press(kButton);
        Run(0.1f);
    }
};

// Three paid videos make the bike the player's and put it in use, in the store at once; the count
// survives a reload, a failed video counts nothing, and the plain display takes the island's place.
TEST_F(SkinIslandTest, ThreeVideosUnlockTheBikeAndItsPlainDisplayTakesThePlace) {
    OpenFrontEnd();
    EXPECT_EQ(Text(std::string(kIsland) + "/topTxt/NumberImg"), "25");
    EXPECT_EQ(Count(), "0/3");
    Watch();
    EXPECT_EQ(Count(), "1/3");
    EXPECT_EQ(Text("watchVideoSuccessMsg/Text"), "Add one unlock video success!");
    OpenFrontEnd();
    EXPECT_EQ(Count(), "1/3") << "the count is kept across loads";

    VideosFail();
    Watch();
    EXPECT_TRUE(Shown("watchVideoFailMsg"));
    EXPECT_EQ(Count(), "1/3");
    EXPECT_EQ(Prefs::GetInt("WatchVideoToUnlockBike18"), 1);

    services::QmCommon::openAd = false;
    Watch();
    EXPECT_EQ(Count(), "2/3");
    EXPECT_EQ(Prefs::GetInt("UnlockBike18"), 0);
    Watch();
    EXPECT_EQ(Prefs::GetInt("UnlockBike18"), 1) << "the reward is stored";
    EXPECT_EQ(Prefs::GetInt("ChoseBike"), 18);
    EXPECT_EQ(G::choseBike, 18);
    EXPECT_FALSE(Shown(kIsland));
    EXPECT_TRUE(Shown(std::string(kSlot) + "/SkinSelf"));
    EXPECT_TRUE(Shown("NewMainPanel/IslandSlot3/SkinIsland")) << "the other island is untouched";
}

// The offer goes from the island's level on, the island stays; a bike owned by other means
// (a reward band, the shop) takes the island away before it is ever drawn.
TEST_F(SkinIslandTest, TheOfferIsWithdrawnFromItsLevelAndTheIslandGoesOnceTheBikeIsOwned) {
    const struct {
        int unlockLevel;
        bool owned;
        bool island, offer;
    } kCases[] = {{25, false, true, true}, {26, false, true, false}, {3, true, false, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.unlockLevel);
        Prefs::SetInt("UnlockBike18", c.owned ? 1 : 0);
        G::unlockLevel = c.unlockLevel;
        OpenFrontEnd();
        EXPECT_EQ(Shown(kIsland), c.island);
        EXPECT_EQ(Shown(kButton), c.offer);
        EXPECT_EQ(Shown(std::string(kIsland) + "/topTxt"), c.offer);
        EXPECT_EQ(Shown(std::string(kSlot) + "/SkinSelf"), !c.island);
    }
}

}  // namespace
