/*
 * Checks which bike models a BikeBodyListMgr leaves active, once as a shop display and once as a
 * trial. The fixture builds four models, a disabled road component and a scene object and hands
 * them to the list; each test then drives the list and reads the outcome through Shown(), which
 * turns active flags into ids. Ids count from 1 and list positions from 0, so the same model goes
 * by two numbers here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/controls/BikeBodyListMgr.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using G = game::GlobalValuesManager;

// A display with one model per bike and a road piece, as the shop and the trial have it.
class BikeBodyListMgrTest : public support::EngineFixture {
protected:
    void SetUp() override {
        list = &GameObject::Create("BikeBodyList").AddComponent<game::BikeBodyListMgr>();
        for (int id = 1; id <= 4; ++id) {
            GameObject& model = GameObject::Create("Bike" + std::to_string(id), &list->transform());
            list->bikeBodyList.emplace_back(&model);
        }
        road = &GameObject::Create("Road").AddComponent<RoadPiece>();
        road->SetEnabled(false);
        list->daoLuList.emplace_back(road);
        scene = &GameObject::Create("ShopScene");
        list->shopScene = scene;
    }

    // The bike ids whose models show.
    std::vector<int> Shown() const {
        std::vector<int> ids;
        for (size_t i = 0; i < list->bikeBodyList.size(); ++i) {
            if (list->bikeBodyList[i]->activeSelf()) ids.push_back(static_cast<int>(i) + 1);
        }
        return ids;
    }

    struct RoadPiece : engine::Component {};

    game::BikeBodyListMgr* list = nullptr;
    RoadPiece* road = nullptr;
    GameObject* scene = nullptr;
};

TEST_F(BikeBodyListMgrTest, ShopShowsTheChosenBikeThenFollowsTheShopsDisplay) {
    int shopShows = 3;
    // The list is off while the shop mode, the callback and the chosen bike are set, so that
    // switching it on again is what picks them up.
    list->gameObject().SetActive(false);
    list->isShop = true;
    list->shopPanel = [&shopShows] { return shopShows; };
    G::choseBike = 2;
    list->gameObject().SetActive(true);
    EXPECT_EQ(Shown(), std::vector<int>{2});
    // One frame is enough for the callback's 3 to replace the chosen bike 2.
    engine.RunFrame(1 / 60.f);
    EXPECT_EQ(Shown(), std::vector<int>{3});
    shopShows = 4;
    list->ChangeBike();
    EXPECT_EQ(Shown(), std::vector<int>{4});

    list->HideAllSkin();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(scene->activeSelf());
}

TEST_F(BikeBodyListMgrTest, TrialShowsOneModelByListIndexAndStartsTheRoad) {
    // The argument is a list position: 2 picks the third model, which Shown() reports as 3.
    list->TrySkinPanelShow(2);
    EXPECT_EQ(Shown(), std::vector<int>{3});
    EXPECT_TRUE(road->enabled());
    list->TrySkinPanelShow(0);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    list->TrySkinPanelShow(9);  // no such model: none shows, nothing breaks
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
