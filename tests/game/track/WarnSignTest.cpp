/*
 * Runs the warning sign through its slide in, its slide out and its lamp's blinking on simulated
 * frames, then checks where it came to rest. The fixture builds a camera, a panel under a canvas
 * and the sign on that panel; the lamp is looked up under the camera. A test calls show or hide,
 * lets time pass with Run and reads the position and the movement flags. The skin and the battle
 * mode come from static game state, so they are set before the sign is shown.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Drawable.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/WarnSighAni.h"
#include "tests/support/EngineFixture.h"

using G = game::GlobalValuesManager;
using game::WarnSighAni;

namespace {

class WarnSignTest : public support::EngineFixture {
protected:
    void SetUp() override {
        camera = &engine::GameObject::Create("Main Camera");
        panel = &engine::GameObject::Create("InputPanel", &engine::GameObject::Create("Canvas").transform());
        sign = &game::BuildWarnSign(panel->transform(), *camera);
    }
    float X() const { return sign->transform().position().x; }

    engine::GameObject* camera = nullptr;
    engine::GameObject* panel = nullptr;
    WarnSighAni* sign = nullptr;
};

TEST_F(WarnSignTest, SlidesInWithTheChasersSkinAndOutAgain) {
    G::warnSpineSkinName = "pf2";
    sign->Show();
    EXPECT_EQ(sign->skeletonGraphic->skinName, "pf2");
    EXPECT_EQ(sign->skeletonGraphic->initialSkinName, "pf2");
    // Long enough for a whole slide: isMoving has to be false again by the checks below.
    Run(0.6f);
    EXPECT_TRUE(sign->hasMove);
    EXPECT_FALSE(sign->isMoving);
    EXPECT_FLOAT_EQ(X(), WarnSighAni::kShownX);
    sign->Hide();
    Run(0.6f);
    EXPECT_FALSE(sign->hasMove);
    EXPECT_FLOAT_EQ(X(), WarnSighAni::kHiddenX);
}

// The stretch may end while the sign is still on its way in: it stays in, as the game has it.
TEST_F(WarnSignTest, HideDoesNothingWhileTheSignIsStillSlidingIn) {
    sign->Show();
    // Shorter than the slide, so Hide arrives while the sign is still moving.
    Run(0.2f);
    sign->Hide();
    Run(0.6f);
    EXPECT_TRUE(sign->hasMove);
    EXPECT_FLOAT_EQ(X(), WarnSighAni::kShownX);
}

TEST_F(WarnSignTest, InBattlesASecondShowDuringTheSlideSendsItToTheNormalPlace) {
    G::isBattle = true;
    sign->Show();
    Run(0.6f);
    EXPECT_FLOAT_EQ(X(), WarnSighAni::kBattleShownX);
    sign->Hide();
    Run(0.6f);
    sign->Show();
    // The second Show has to land in mid-slide; that is what changes the target from the battle
    // place to the normal one.
    Run(0.1f);
    sign->Show();
    Run(0.6f);
    EXPECT_FLOAT_EQ(X(), WarnSighAni::kShownX);
}

TEST_F(WarnSignTest, HidingWithThePanelWaitsForTheSlideInThenGoesAtOnce) {
    sign->Show();
    sign->HideOnInput();
    Run(0.45f);
    EXPECT_GT(X(), WarnSighAni::kHiddenX) << "still coming in";
    Run(0.3f);
    EXPECT_FLOAT_EQ(X(), WarnSighAni::kHiddenX);
    EXPECT_FALSE(sign->hasMove);
}

TEST_F(WarnSignTest, TheRedLampGoesDarkThenBlinksEveryHalfSecond) {
    const engine::Drawable* lamp = nullptr;
    for (auto* drawable : camera->GetComponentsInChildren<engine::Drawable>()) {
        if (drawable->gameObject().name() == "WarnLampView") lamp = drawable;
    }
    ASSERT_NE(lamp, nullptr);
    struct Step {
        float seconds;  // since the last step
        float alpha;
    };
    // Added up, the samples fall at 0.2, 0.4, 0.9 and 1.4 s: lit, dark, lit, dark. The first
    // change therefore comes between 0.2 and 0.4 s, and the later half-second steps each land in
    // the opposite phase.
    for (const Step& s : {Step{0.2f, 1}, Step{0.2f, 0}, Step{0.5f, 1}, Step{0.5f, 0}}) {
        Run(s.seconds);
        EXPECT_EQ(lamp->color.a, s.alpha);
    }
}

}  // namespace
