/*
 * Presses the drawn buttons, keys and pad inputs of a launched game and reads what follows: global
 * flags, button scales, clock texts and sound plays. The fixture finds objects under the Canvas by
 * path and turns each press or release into a pointer event plus one frame, so a flag can be
 * checked straight after Down or Up. Ride has to come first, since it loads the scene those paths
 * point into. The flags are globals shared with the game, so some tests set them directly to stand
 * for a crash, a finish or a video.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/controls/InputPanel.h"
#include "game/controls/RaceStartGate.h"
#include "game/controls/SpeedUpBtn.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/WarnSighAni.h"
#include "scenes/Scenes.h"
#include "tests/support/LaunchedGame.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using G = game::GlobalValuesManager;

using support::kFrame;
constexpr int kMouse = engine::InputState::kMousePointerId;

// A launched game riding a level of the "Game" scene, with the interface's pointer routing on:
// the tests press the real buttons where they are drawn.
class ControlsPanelTest : public support::LaunchedGame {
protected:
    // Hides the base class's Ride, hence the qualified call, without which this would call itself
    // without end. The added frame also runs the clock, so a 60 s ride already reads 59 on return.
    void Ride(int level) {
        LaunchedGame::Ride(level);
        Frame();  // the panel starts
    }

    GameObject& Panel() { return Object("InputPanel"); }
    // Throws with the path when nothing is found, so a renamed object gives a readable failure and
    // not a null dereference. The Canvas is looked up on each call, which keeps paths usable after
    // another Ride.
    GameObject& Object(const std::string& path) {
        GameObject* canvas = GameObject::Find("Canvas");
        engine::Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
        if (!t) throw std::runtime_error("no Canvas/" + path);
        return t->gameObject();
    }
    Vec2 Centre(const std::string& path) {
        return Object(path).GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    }
    // The shift is added to the button's centre, to press off the middle. The frame after the
    // event lets the panel act on it before the caller checks anything.
    void Down(const std::string& path, int pointer = kMouse, Vec2 shift = {}) {
        engine.input().OnPointerDown(pointer, Centre(path) + shift);
        Frame();
    }
    // Lifts at the centre even when the press was shifted; the pointer id ties the two together.
    void Up(const std::string& path, int pointer = kMouse) {
        engine.input().OnPointerUp(pointer, Centre(path));
        Frame();
    }
    void Click(const std::string& path) {
        Down(path);
        Up(path);
    }
    float Scale(const std::string& path) { return Object(path).transform().localScale().x; }
    // Joins both texts with a bar so that one comparison covers them. The colon and the padding
    // belong to the texts themselves.
    std::string Clock() {
        auto text = [&](const char* name) {
            return Object(std::string("InputPanel/Time/") + name).GetComponent<engine::ui::Text>()->text;
        };
        return text("MinTxt") + "|" + text("SecondTxt");
    }
    game::InputPanel& Controls() { return *Panel().GetComponent<game::InputPanel>(); }
    // Counts every start so far, not the voices still sounding, so a tick that is stopped and
    // started again counts as two.
    int TickPlays() const {
        int n = 0;
        for (const auto& play : audio.Plays()) n += play.clip == "clock_tick";
        return n;
    }
    // Whether the tick's player loops on (it stops at the end of its pass otherwise).
    bool Ticking() const {
        for (engine::VoiceId v : audio.LiveVoices()) {
            if (audio.ClipOf(v) == "clock_tick") return audio.Settings(v)->loop;
        }
        return false;
    }

    // Installed before the launch: the start-up scene's audio manager plays on it.
    engine::SilentAudioBackend& audio = RecordSound();
};

// The flag points at the global itself, so a case reads its present value and not a copy from when
// the table was built.
struct ButtonCase {
    const char* path;
    bool* flag;
};

TEST_F(ControlsPanelTest, EachDrivingButtonHoldsItsFlagWhilePressed) {
    Ride(12);
    const ButtonCase cases[] = {
        {"InputPanel/SpeedUpBtn", &G::isSpeedUp},
        {"InputPanel/BrakingBtn", &G::IsBraking},
        {"InputPanel/RotatingCWBtn", &G::IsRotatingCW},
        {"InputPanel/RotatingCCWBtn", &G::IsRotatingCCW},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Checked before the press, so a flag left up by an earlier button would show here.
        EXPECT_FALSE(*c.flag);
        Down(c.path);
        EXPECT_TRUE(*c.flag);
        EXPECT_FLOAT_EQ(Scale(c.path), game::SpeedUpBtn::kPressedScale);
        Run(0.5f);
        EXPECT_TRUE(*c.flag) << "held";
        Up(c.path);
        EXPECT_FALSE(*c.flag);
        EXPECT_FLOAT_EQ(Scale(c.path), 1);
    }
}

// Keys and controllers press the same buttons, so a finger and a key on one button hold it
// together and the throttle's side effects (the chase start) follow a key as they follow a finger.
TEST_F(ControlsPanelTest, KeysAndControllersHoldTheButtonsAsFingersDo) {
    Ride(12);
    engine::GameControllerState& pads = engine.input().controllers();
    pads.OnConnected(1);
    struct HoldCase {
        const char* name;
        // True presses and false releases, which lets keys, pad buttons and axes go through the
        // same steps.
        std::function<void(bool)> hold;
        const char* path;
        bool* flag;
    };
    // The inner lambda copies k, since a reference to the parameter would dangle once the outer
    // one returns.
    auto key = [this](const char* k) { return [this, k](bool down) { engine.input().OnKeyEvent(k, down); }; };
    auto button = [&pads](const char* b) { return [&pads, b](bool down) { pads.OnButton(1, b, down); }; };
    // An axis has no release event, so letting go is sent as the value 0.
    auto axis = [&pads](const char* a, float v) {
        return [&pads, a, v](bool down) { pads.OnAxis(1, a, down ? v : 0); };
    };
    const HoldCase cases[] = {
        {"D", key("d"), "InputPanel/SpeedUpBtn", &G::isSpeedUp},
        {"A", key("a"), "InputPanel/BrakingBtn", &G::IsBraking},
        {"W", key("w"), "InputPanel/RotatingCWBtn", &G::IsRotatingCW},
        {"S", key("s"), "InputPanel/RotatingCCWBtn", &G::IsRotatingCCW},
        {"right trigger", axis("righttrigger", 1), "InputPanel/SpeedUpBtn", &G::isSpeedUp},
        {"pad B", button("b"), "InputPanel/BrakingBtn", &G::IsBraking},
        {"stick left", axis("leftx", -1), "InputPanel/RotatingCCWBtn", &G::IsRotatingCCW},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(true);
        Frame();
        EXPECT_TRUE(*c.flag);
        EXPECT_FLOAT_EQ(Scale(c.path), game::SpeedUpBtn::kPressedScale);
        Down(c.path);  // a finger joins the key
        c.hold(false);
        Frame();
        EXPECT_TRUE(*c.flag) << "the finger still holds it";
        Up(c.path);
        EXPECT_FALSE(*c.flag);
    }
    engine.input().OnKeyEvent("d", true);
    Frame();
    EXPECT_TRUE(G::isPressSpeedUpBtn && G::isCanSpawnSnowBall);
    engine.input().OnKeyEvent("d", false);
    Frame();

    // Nitro from a controller, as a tap on its button (the first boost is free).
    pads.OnButton(1, "y", true);
    Frame();
    pads.OnButton(1, "y", false);
    Frame();
    EXPECT_TRUE(G::isSpeedUpForce);
}

TEST_F(ControlsPanelTest, ThrottleAlsoMarksTheButtonHeldAndLetsChasersGo) {
    Ride(12);
    Down("InputPanel/SpeedUpBtn");
    EXPECT_TRUE(G::isPressSpeedUpBtn && G::isCanSpawnSnowBall);
    Up("InputPanel/SpeedUpBtn");
    EXPECT_FALSE(G::isPressSpeedUpBtn);
}

TEST_F(ControlsPanelTest, ThrottleAndATurnHeldByTwoFingersAtOnce) {
    Ride(12);
    Down("InputPanel/SpeedUpBtn", 0);
    Down("InputPanel/RotatingCCWBtn", 1);
    EXPECT_TRUE(G::isSpeedUp && G::IsRotatingCCW);
    // The turn is lifted by the pointer that pressed it; the throttle belongs to pointer 0 and
    // must not drop with it.
    Up("InputPanel/RotatingCCWBtn", 1);
    EXPECT_TRUE(G::isSpeedUp);
    EXPECT_FALSE(G::IsRotatingCCW);
    // A second finger on the held throttle: the throttle stays open until the last one lifts.
    Down("InputPanel/SpeedUpBtn", 2);
    Up("InputPanel/SpeedUpBtn", 0);
    EXPECT_TRUE(G::isSpeedUp);
    Up("InputPanel/SpeedUpBtn", 2);
    EXPECT_FALSE(G::isSpeedUp);
}

TEST_F(ControlsPanelTest, OnlyTheRoundFaceTakesTheTouch) {
    Ride(12);
    // The corner of the throttle's box lies outside its touch circle.
    const float half = Object("InputPanel/SpeedUpBtn/Touch").GetComponent<engine::ui::RectTransform>()->size().x / 2;
    // On a circle of radius half, 0.95 on both axes lies about 1.34 radii from the centre,
    // outside. The later press at 0.6 on both lies about 0.85 radii out, inside.
    Down("InputPanel/SpeedUpBtn", kMouse, {half * 0.95f, half * 0.95f});
    EXPECT_FALSE(G::isSpeedUp);
    // Ends the missed press too, so that the same pointer can press anew.
    Up("InputPanel/SpeedUpBtn");
    Down("InputPanel/SpeedUpBtn", kMouse, {half * 0.6f, -half * 0.6f});
    EXPECT_TRUE(G::isSpeedUp);
}

TEST_F(ControlsPanelTest, NitroKeepsTheThrottleOpenAndSweepsItsCoolDown) {
    // Set before the ride loads, so the panel starts with the free boost on offer: OneImg shows
    // and ADImg does not.
    engine::Prefs::SetInt("FreeSpeedUp", 0);
    Ride(12);
    EXPECT_TRUE(Object("InputPanel/No2Btn/OneImg").activeSelf());
    EXPECT_FALSE(Object("InputPanel/No2Btn/ADImg").activeSelf());
    auto* mask = Object("InputPanel/No2Btn/Mask").GetComponent<engine::ui::Image>();
    EXPECT_EQ(mask->fillAmount(), 0);

    Down("InputPanel/SpeedUpBtn", 0);
    Click("InputPanel/No2Btn");  // the free boost
    EXPECT_TRUE(G::isSpeedUpForce);
    EXPECT_TRUE(Object("InputPanel/No2Btn/ADImg").activeSelf());
    EXPECT_FALSE(Object("InputPanel/No2Btn/OneImg").activeSelf());
    // The mask sweeps over about 3 s, so 1.5 s brings it near one half. The 1.6 s further down
    // carry it past the end, where it is back at 0.
    Run(1.5f);
    EXPECT_NEAR(mask->fillAmount(), 0.5f, 0.05f);

    // Lifting the finger in mid-boost leaves the boost as the one thing holding isSpeedUp, so the
    // flag must fall together with isSpeedUpForce.
    Up("InputPanel/SpeedUpBtn", 0);
    EXPECT_TRUE(G::isSpeedUp) << "the boost holds the throttle";
    Run(1.6f);
    EXPECT_FALSE(G::isSpeedUpForce);
    EXPECT_FALSE(G::isSpeedUp);
    EXPECT_EQ(mask->fillAmount(), 0);
}

TEST_F(ControlsPanelTest, HiddenPanelLeavesTheBikeBrakingAndARevivePutsTheFullTimeBack) {
    Ride(12);
    Down("InputPanel/SpeedUpBtn", 0);
    // This level gives 90 s, so 5 s leave 85; the single frames spent by Ride and Down fit in the
    // tolerance.
    Run(5);
    EXPECT_NEAR(Controls().totalTime, 85, 0.1f);
    // A turn is held as well, so hiding the panel has more than the throttle to clear.
    Down("InputPanel/RotatingCWBtn", 1);

    G::isGameOver = true;
    Controls().Hide();
    // 0.4 s and then 0.6 s in total lie on either side of the half-second delay.
    Run(0.4f);
    EXPECT_TRUE(Panel().activeSelf()) << "the panel goes half a second later";
    Run(0.2f);
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_FALSE(G::isGameOver) << "cleared once the panel is gone";
    EXPECT_TRUE(G::IsBraking);
    EXPECT_FALSE(G::isSpeedUp || G::IsRotatingCW || G::isPressSpeedUpBtn || G::isCanSpawnSnowBall);

    // A finger lifted while the panel was hidden changes nothing later.
    engine.input().OnPointerUp(0, Centre("InputPanel/SpeedUpBtn"));
    Frame();

    // As a revive does: the flow lets the ride go on and shows the controls again.
    G::isOverPanelShow = false;
    Panel().SetActive(true);
    Frame();
    // The full 90 s less the one frame just run, not the 85 s left when the panel was hidden.
    EXPECT_FLOAT_EQ(Controls().totalTime, 90 - kFrame);
    EXPECT_FALSE(G::IsBraking) << "the brake comes off with the controls";
    EXPECT_FLOAT_EQ(Scale("InputPanel/SpeedUpBtn"), 1);
    // A pointer not used before shows that the throttle takes new presses after the revive.
    Down("InputPanel/SpeedUpBtn", 3);
    EXPECT_TRUE(G::isSpeedUp);
}

TEST_F(ControlsPanelTest, PanelWaitsForASlidingWarningSign) {
    Ride(12);
    ASSERT_TRUE(Controls().warnSignAni);
    Controls().warnSignAni->isMoving = true;
    Controls().Hide();
    // A second is well past the usual half-second delay, so it is the moving sign that keeps the
    // panel up.
    Run(1);
    EXPECT_TRUE(Panel().activeSelf());
    Controls().warnSignAni->isMoving = false;
    // Once the sign rests the panel goes within 0.12 s; the half second is not waited out again.
    Run(0.12f);
    EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(ControlsPanelTest, ClockRunsDownToTheTimeOut) {
    engine::LogCapture log;
    Ride(5);
    // One frame into 60 s the clock stands just under 60 and reads 59: seconds are cut down, not
    // rounded.
    EXPECT_EQ(Clock(), "00:        |59:");
    // Steps of 0.1 s cover the long wait in far fewer frames. About 9.5 s are left afterwards.
    Run(50.5f, 0.1f);
    EXPECT_EQ(Clock(), "00:        |09:");
    EXPECT_FLOAT_EQ(G::remainTime, Controls().totalTime);

    G::stopCountTime = true;  // a nitro video is on
    Run(5, 0.1f);
    // Five seconds went by with the clock held, so it still stands near 9.5.
    EXPECT_NEAR(Controls().totalTime, 9.5f - 2 * kFrame, 0.05f);
    G::stopCountTime = false;

    // Leaves less than 0.1 s on the clock, so the next 0.2 s take it past zero. Checking on both
    // sides pins the moment of the time-out.
    Run(9.4f, 0.1f);
    EXPECT_FALSE(G::isOverTime);
    EXPECT_FALSE(log.Contains("超时了"));
    Run(0.2f, 0.1f);
    EXPECT_TRUE(G::isOverTime);
    EXPECT_TRUE(log.Contains("超时了"));
    const float stopped = Controls().totalTime;
    Run(1, 0.1f);
    EXPECT_EQ(Controls().totalTime, stopped) << "the clock stops at the time-out";
}

TEST_F(ControlsPanelTest, ClockTicksOnceUnderTenSecondsAndNotWhileFrozen) {
    Ride(5);
    // About 10.5 s are left here and about 9.5 a second later, on either side of the ten at which
    // the tick starts.
    Run(49.5f, 0.1f);
    EXPECT_EQ(TickPlays(), 0);
    Run(1, 0.1f);
    EXPECT_EQ(TickPlays(), 1);
    EXPECT_TRUE(Ticking());
    Run(2, 0.1f);
    EXPECT_EQ(TickPlays(), 1) << "started once";

    engine::Time::SetTimeScale(0);  // a pause screen is up
    Frame();
    EXPECT_FALSE(Ticking());
    engine::Time::SetTimeScale(1);
    Frame();
    // Two, because the freeze ended the first tick and the clock played it afresh.
    EXPECT_EQ(TickPlays(), 2);
    EXPECT_TRUE(Ticking());

    Controls().Hide();
    Run(0.6f);
    EXPECT_FALSE(Ticking()) << "a hidden panel stops the tick";
}

TEST_F(ControlsPanelTest, TimeOutStopsTheTickWithoutWaitingForThePanelToGo) {
    Ride(5);
    Run(55, 0.1f);
    EXPECT_TRUE(Ticking());
    // About 5 s are left, so 6 s are enough to reach the time-out. Stopping as soon as the flag is
    // up leaves the panel no time to go.
    ASSERT_TRUE(RunUntil([] { return G::isOverTime; }, 6, 0.1f));
    // One more frame lets the tick react. The panel must still be up then, or its hiding could be
    // what silenced the tick.
    Frame();
    EXPECT_TRUE(Panel().activeSelf());
    EXPECT_FALSE(Ticking());
}

TEST_F(ControlsPanelTest, ClockStopsWhenTheRideEnds) {
    struct Case {
        const char* name;
        bool* flag;
    };
    const Case cases[] = {{"crash", &G::isGameOver}, {"finish", &G::isFinish}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ride for each flag, so the second case does not start from a clock the first has
        // stopped.
        Ride(30);
        Run(1);
        *c.flag = true;
        // Read right after the flag goes up with no frame between, so the exact comparison fails
        // if even one more frame is counted.
        const float left = Controls().totalTime;
        Run(1);
        EXPECT_EQ(Controls().totalTime, left);
        *c.flag = false;
    }
}

TEST_F(ControlsPanelTest, LevelOneShowsTheTurnButtonsOnlyWhenSwitchedOn) {
    G::firstTimePlayLevelOne = false;  // the throttle lesson is over
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        // Set before Ride, because the panel starts in there. Going from true to false also shows
        // that buttons shown in one ride do not stay on in the next.
        G::isShowLevelOneRotateBtn = shown;
        Ride(1);
        EXPECT_TRUE(Object("InputPanel/SpeedUpBtn").activeSelf() && Object("InputPanel/BrakingBtn").activeSelf());
        EXPECT_EQ(Object("InputPanel/RotatingCWBtn").activeSelf(), shown);
        EXPECT_EQ(Object("InputPanel/RotatingCCWBtn").activeSelf(), shown);
        EXPECT_TRUE(Object("InputPanel/Time").activeSelf() && Object("InputPanel/No2Btn").activeSelf());
    }
    // Off on purpose: level 2 shows the turn button all the same.
    G::isShowLevelOneRotateBtn = false;
    Ride(2);
    EXPECT_TRUE(Object("InputPanel/RotatingCWBtn").activeSelf());
}

TEST_F(ControlsPanelTest, PauseButtonOpensThePauseScreenUnlessTheRiderCrashed) {
    Ride(12);
    // Kept aside so that the screen can be handed back after the part that runs without one.
    const engine::Handle<GameObject> pauseScreen = Controls().stopPanel;
    ASSERT_TRUE(pauseScreen) << "the ride scene has its pause screen";
    // Three states follow: no screen, a crashed rider, a normal ride. The normal one comes last
    // because its click opens the screen and stops the engine sound, which the earlier checks need
    // untouched.
    Controls().stopPanel.Reset();
    Click("InputPanel/StopBtn");
    EXPECT_TRUE(game::MusicManager::canPlayEngineSound) << "nothing to resume from, so nothing is stopped";

    Controls().stopPanel = pauseScreen;
    G::isGameOver = true;
    Click("InputPanel/StopBtn");
    EXPECT_FALSE(pauseScreen->activeSelf());
    G::isGameOver = false;
    Click("InputPanel/StopBtn");
    EXPECT_TRUE(pauseScreen->activeSelf());
    EXPECT_FALSE(game::MusicManager::canPlayEngineSound);
}

TEST_F(ControlsPanelTest, BattleCountdownKeepsTheButtonsInertAndHeldThrottleStartsAtGo) {
    Ride(12);
    // The test builds the gate itself and hands it to the four driving buttons and the panel,
    // since each of them holds its own startPanel. Leaving one out would let it act during the
    // count.
    GameObject& countdown = GameObject::Create("StartPanel");
    auto& gate = countdown.AddComponent<game::RaceStartGate>();
    for (const char* b : {"SpeedUpBtn", "BrakingBtn", "RotatingCWBtn", "RotatingCCWBtn"}) {
        Object(std::string("InputPanel/") + b).GetComponent<game::SpeedUpBtn>()->startPanel = &gate;
    }
    Controls().startPanel = &gate;
    const float clock = Controls().totalTime;

    Down("InputPanel/BrakingBtn", 1);
    Down("InputPanel/RotatingCWBtn", 2);
    Down("InputPanel/SpeedUpBtn", 0);
    // The throttle's press is remembered in isPressSpeedUpBtn, yet it neither opens the throttle
    // nor changes the button's scale.
    EXPECT_FALSE(G::IsBraking || G::IsRotatingCW || G::isSpeedUp);
    EXPECT_TRUE(G::isPressSpeedUpBtn);
    EXPECT_FLOAT_EQ(Scale("InputPanel/SpeedUpBtn"), 1);
    Run(1);
    EXPECT_EQ(Controls().totalTime, clock) << "no clock before the start";

    // No finger moves from here on: pointer 0 is still down, so the remembered throttle takes
    // effect one frame after the start, while the brake under pointer 1 stays off.
    gate.isStart = true;
    Frame();
    EXPECT_TRUE(G::isSpeedUp);
    EXPECT_FLOAT_EQ(Scale("InputPanel/SpeedUpBtn"), game::SpeedUpBtn::kPressedScale);
    EXPECT_FALSE(G::IsBraking) << "a press during the count stays ignored";
    EXPECT_LT(Controls().totalTime, clock);
}

}  // namespace
