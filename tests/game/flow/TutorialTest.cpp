#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "game/flow/CircleGuide.h"
#include "game/flow/GuideController.h"
#include "game/flow/RectGuide.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/game/flow/FlowRide.h"
#include "tests/support/ScratchFolder.h"

namespace {

using G = game::GlobalValuesManager;

// The first two levels teach a control each under the cut-out mask, once per player: the saved
// progress lives in a file, so a second launch is a second start of the same player's game.
class TutorialTest : public support::FlowRide {
protected:
    void SetUp() override {
        store = engine::KeyValueStore::Open(folder / "progress.db");
        engine.SetStore(store.get());
        FlowRide::SetUp();
    }
    void Relaunch() {
        Restart();
        engine.SetStore(store.get());
        FlowRide::SetUp();
    }
    void Key(const char* key, bool down) {
        engine.input().OnKeyEvent(key, down);
        Frame();
    }

    support::ScratchFolder folder;
    std::unique_ptr<engine::KeyValueStore> store;
};

// Level 1, first ride: the game stands still under the mask and only the throttle can be
// pressed (a click on the pause button or the brake key does nothing); the throttle starts the
// ride, gives the other controls back, and the lesson does not come again.
TEST_F(TutorialTest, LevelOneTeachesTheThrottleOnce) {
    Ride(1);
    Frame();
    ASSERT_TRUE(Shown("GuidePanelSpeedUp"));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(Shown("InputPanel/BrakingBtn") || Shown("InputPanel/RotatingCWBtn") || Shown("InputPanel/No2Btn"));
    Press("InputPanel/StopBtn");
    EXPECT_FALSE(Shown("StopPanel")) << "the mask takes the click";
    Key("w", true);
    EXPECT_FALSE(G::IsRotatingCW);
    Key("w", false);

    Press("InputPanel/SpeedUpBtn");
    EXPECT_FALSE(Shown("GuidePanelSpeedUp"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Shown("InputPanel/BrakingBtn") && Shown("InputPanel/RotatingCWBtn") && Shown("InputPanel/No2Btn"));

    Relaunch();
    Ride(1);
    Frame();
    EXPECT_FALSE(Shown("GuidePanelSpeedUp")) << "taught once";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// Level 2 teaches the clockwise turn where the ground first falls away, the first time level 2
// is the highest one reached; the turn button closes the lesson, and it is kept as learnt.
TEST_F(TutorialTest, LevelTwoTeachesTheTurnAtItsTriggerOnce) {
    for (int unlocked : {1, 2}) {
        SCOPED_TRACE(unlocked);
        G::unlockLevel = unlocked;
        G::firstTimePlayLevelOne = false;
        Ride(2);
        Frame();
        // Ridden by the autopilot's throttle alone, as far as the trigger.
        const bool reached = RunUntil(
            [this] {
                G::isSpeedUp = true;
                return Shown("GuidePanelRotateCW");
            },
            20);
        EXPECT_EQ(reached, unlocked == 2);
    }
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Press("InputPanel/RotatingCWBtn");
    EXPECT_FALSE(Shown("GuidePanelRotateCW"));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(engine::Prefs::GetInt("firstTimePlayLevelTwo"), 1);

    Relaunch();
    G::unlockLevel = 2;
    Ride(2);
    EXPECT_FALSE(RunUntil(
        [this] {
            G::isSpeedUp = true;
            return Shown("GuidePanelRotateCW");
        },
        20))
        << "learnt in the last session";
}

// The mask's hole: without a target every touch goes through; with one, only touches inside its
// rectangle do. A hole that moves slowly gets there in its time, on game time.
class GuideMaskTest : public support::EngineFixture {
protected:
    GuideMaskTest() {
        engine::Screen::SetSize(1920, 1080);
        canvas = &engine::ui::CreateCanvas("Canvas");
        mask = &engine::ui::CreateRect("Mask", canvas->transform(), {1920, 1080});
        mask->StretchToParent();
        mask->gameObject().AddComponent<engine::ui::CutoutMask>();
        mask->gameObject().AddComponent<game::RectGuide>();
        mask->gameObject().AddComponent<game::CircleGuide>();
        controller = &mask->gameObject().AddComponent<game::GuideController>();
        target = &engine::ui::CreateRect("Button", canvas->transform(), {200, 100});
        target->SetAnchoredPosition({400, -200});
    }

    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* mask = nullptr;
    game::GuideController* controller = nullptr;
    engine::ui::RectTransform* target = nullptr;
};

TEST_F(GuideMaskTest, OnlyTheTargetTakesTouches) {
    controller->Guide(*canvas, nullptr, game::GuideType::Rect, game::TranslateType::Direct, 1);
    EXPECT_FALSE(controller->IsRaycastLocationValid({100, 100})) << "no target: nothing is taken";
    EXPECT_EQ(controller->Center(), (engine::Vec3{}));

    controller->Guide(*canvas, target, game::GuideType::Rect, game::TranslateType::Direct, 1);
    const engine::Vec2 centre = target->ScreenCenter();
    EXPECT_FALSE(controller->IsRaycastLocationValid(centre)) << "inside: through to the button";
    EXPECT_FALSE(controller->IsRaycastLocationValid(centre + engine::Vec2{95, 45}));
    EXPECT_TRUE(controller->IsRaycastLocationValid(centre + engine::Vec2{110, 0}));
    EXPECT_TRUE(controller->IsRaycastLocationValid({10, 10}));
    EXPECT_NEAR(controller->Center().x, 400, 1e-3f);
    EXPECT_NEAR(controller->Center().y, -200, 1e-3f);
}

TEST_F(GuideMaskTest, ASlowHoleMovesOnGameTime) {
    controller->Guide(*canvas, target, game::GuideType::Circle, game::TranslateType::Slow, 0.5f);
    Frame();
    engine::Time::SetTimeScale(0);
    Run(1);
    EXPECT_LT(controller->Center().x, 100) << "no move while the game stands still";
    engine::Time::SetTimeScale(1);
    Run(0.25f);
    EXPECT_NEAR(controller->Center().x, 200, 20) << "half way";
    Run(0.3f);
    EXPECT_NEAR(controller->Center().x, 400, 1e-3f);
    EXPECT_NEAR(controller->Center().y, -200, 1e-3f);
}

}  // namespace
