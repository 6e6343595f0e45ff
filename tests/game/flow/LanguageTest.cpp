/*
 * Checks that G::isEnglish decides which texts and which animation skin appear, first on objects
 * built by hand, then on the level-complete screen of a won ride. SetUp leaves the game in
 * English, so both tests set the flag themselves, before the objects or the ride that depend on it
 * are created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/language/LanguageLocalization.h"
#include "game/language/SpineLanguageLocalization.h"
#include "game/state/GlobalValuesManager.h"
#include "tests/game/flow/FlowRide.h"

namespace {

using engine::GameObject;
using G = game::GlobalValuesManager;

class LanguageTest : public support::FlowRide {};

// The language switch shows the Chinese set or the English one; what is in both sets ends up
// shown in English only (the English set goes second). Skeletal animations wear "en" or "cn".
TEST_F(LanguageTest, TheSwitchShowsOneSetAndTheAnimationWearsItsSkin) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        G::isEnglish = english;
        GameObject& holder = GameObject::Create("Screen");
        GameObject& cn = GameObject::Create("CN", &holder.transform());
        GameObject& en = GameObject::Create("EN", &holder.transform());
        GameObject& both = GameObject::Create("Both", &holder.transform());
        auto& languages = holder.AddComponent<game::LanguageLocalization>();
        // With "Both" in the two lists, the order shows: in Chinese the first set turns it on and
        // the second turns it off again, in English the reverse.
        languages.CNobjs = {&cn, &both};
        languages.ENobjs = {&en, &both};
        GameObject& spine = GameObject::Create("Spine");
        auto& skeleton = spine.AddComponent<engine::SkeletonAnimation>();
        // Switched off before the component is added, so the frame below passes with the object
        // inactive. The skin is then checked straight after activation, with no frame in between.
        spine.SetActive(false);
        spine.AddComponent<game::SpineLanguageLocalization>();
        Frame();
        EXPECT_EQ(cn.activeSelf(), !english);
        EXPECT_EQ(en.activeSelf(), english);
        EXPECT_EQ(both.activeSelf(), english);
        spine.SetActive(true);
        EXPECT_EQ(skeleton.skinName, english ? "en" : "cn");
    }
}

// A Chinese session's screens read Chinese throughout, their messages too.
TEST_F(LanguageTest, TheScreensSpeakTheGamesLanguage) {
    G::isEnglish = false;
    RideLevel(3);
    // 20 s left is at least the 15 s needed for three stars, which earn 300 coins; the doubled 600
    // is the sum in the last message.
    G::remainTime = 20;
    G::isFinish = true;
    Run(3.2f);
    EXPECT_TRUE(Shown("FinishPanel/bk/Ribbon/TitleCN"));
    EXPECT_FALSE(Shown("FinishPanel/bk/Ribbon/Title"));
    EXPECT_EQ(Screen("FinishPanel/bk/Ribbon/TitleCN").GetComponent<engine::ui::Text>()->text, "第3关 完成！");
    EXPECT_TRUE(Shown("FinishPanel/bk/NextBtn/CaptionCN"));
    EXPECT_FALSE(Shown("FinishPanel/bk/NextBtn/Caption"));
    Run(0.7f);
    Press("FinishPanel/bk/DoubleBtn");
    EXPECT_EQ(PopUpText("WatchVideoSuccessMsg"), "获得600金币！");
}

}  // namespace
