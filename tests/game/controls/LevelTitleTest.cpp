/*
 * Checks the wording of the title as a plain function, then runs the real ride scene to see that
 * the title carries the level's name and is switched off once its time is over.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/controls/LevelTitle.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelInfo.h"
#include "tests/support/LaunchedGame.h"

namespace {

using G = game::GlobalValuesManager;

TEST(LevelTitle, NamesTheLevelWithItsNumberInEitherLanguage) {
    EXPECT_EQ(game::LevelTitle::TitleFor(12, "Canyon Trail", true), "Level 12 · Canyon Trail");
    EXPECT_EQ(game::LevelTitle::TitleFor(12, "Canyon Trail", false), "第12关 · Canyon Trail");
    // An empty name drops the separator as well as the name.
    EXPECT_EQ(game::LevelTitle::TitleFor(3, "", true), "Level 3");
}

// The real ride scene: the title over the start of the ride, gone a few seconds on.
using LevelTitleRide = support::LaunchedGame;

TEST_F(LevelTitleRide, ShowsAsTheRideStartsAndFadesAway) {
    Ride(17);
    engine.RunFrame(1 / 60.f);

    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_TRUE(canvas);
    engine::Transform* title = canvas->transform().Find("LevelTitle");
    ASSERT_TRUE(title);
    const auto* info = engine::FindObjectOfType<game::LevelInfo>();
    // The expected name is read from the loaded level, so renaming level 17 doesn't break the
    // test.
    ASSERT_TRUE(info && info->data);
    EXPECT_EQ(title->gameObject().GetComponent<engine::ui::Text>()->text, "Level 17 · " + info->data->name);
    EXPECT_TRUE(title->gameObject().activeSelf());
    // The extra 0.1 seconds gives a few frames beyond the end of the fade.
    for (float t = 0; t < game::LevelTitle::kShowSeconds + game::LevelTitle::kFadeSeconds + 0.1f; t += 1 / 60.f)
        engine.RunFrame(1 / 60.f);
    EXPECT_FALSE(title->gameObject().activeSelf());
}

}  // namespace
