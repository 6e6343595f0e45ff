#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/SpinWheelManager.h"
#include "tests/game/frontend/FrontEndFixture.h"

using game::Prize;
using game::SpinWheelManager;

namespace {

// The prize wheel of its template, on the front end's canvas, on a calendar the test turns.
class SpinWheelTest : public support::FrontEnd {
protected:
    void SetUp() override {
        FrontEnd::SetUp();
        OpenFrontEnd();
        Make();
    }
    // A new wheel over the others; prizes of the test's own replace the template's, as a layout
    // would set them before the first frame.
    void Make(std::vector<Prize> prizes = {}) {
        root = engine::Resources::Instantiate(game::frontend_layout::kPrizeWheelTemplate,
                                              At("NewMainPanel").transform().parent());
        ASSERT_NE(root, nullptr);
        wheel = root->GetComponent<SpinWheelManager>();
        wheel->now = [this] { return today; };
        if (!prizes.empty()) wheel->prizes = std::move(prizes);
        Frame();
    }
    std::string Draw() {
        const Prize* prize = wheel->SpinWheelGuaranteed();
        return prize ? prize->name : "-";
    }
    float Angle() const { return wheel->wheelTransform->transform().localEulerAngles().z; }
    // The same angle, as 0..360.
    static float Turned(float degrees) { return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f); }

    SpinWheelManager::Clock::time_point today = SpinWheelManager::Clock::now();
    engine::GameObject* root = nullptr;
    SpinWheelManager* wheel = nullptr;
};

// Six spins a day, the sixth since the last grand prize a grand one; a new day starts again.
TEST_F(SpinWheelTest, SixSpinsADayAndEverySixthAGrandPrize) {
    Make({{"Prize small", 1}, {"Grand Prize bike", 0}, {"Unused", 50}});
    engine::LogCapture log;
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day);
        std::string seen;
        for (int spin = 0; spin < 7; ++spin) seen += Draw() + ",";
        EXPECT_EQ(seen, "Prize small,Prize small,Prize small,Prize small,Prize small,Grand Prize bike,-,")
            << "the grand prize comes back after the day changes, the lists are rebuilt";
        EXPECT_TRUE(wheel->grandPrizes.empty()) << "given out";
        EXPECT_TRUE(log.Contains("You have reached the daily spin limit."));
        log.Clear();
        today += std::chrono::hours(24);
    }
}

TEST_F(SpinWheelTest, PrizesAreDrawnByWeightAndAllZeroDrawsNone) {
    Make({{"Prize one", 1}, {"Prize three", 3}, {"Prize never", 0}, {"Prize broken", -5}});
    std::map<std::string, int> drawn;
    constexpr int kDraws = 8000;
    for (int i = 0; i < kDraws; ++i) {
        const Prize* prize = wheel->SpinWheel(wheel->availablePrizes);
        ++drawn[prize ? prize->name : "-"];
    }
    EXPECT_NEAR(drawn["Prize one"], kDraws / 4.0, kDraws / 40.0);
    EXPECT_NEAR(drawn["Prize three"], kDraws * 3 / 4.0, kDraws / 40.0);
    EXPECT_EQ(drawn["Prize never"], 0);
    EXPECT_EQ(drawn["Prize broken"], 0) << "a negative weight is none";

    Make({{"Prize zero", 0}});
    engine::LogCapture log;
    const float before = Angle();
    wheel->StartSpin();
    Run(2.5f);
    EXPECT_EQ(Angle(), before) << "no prize, no turn";
    EXPECT_FALSE(log.Contains("Prize zero"));
}

// The spin button turns the wheel ten turns and more, in its direction, to the prize it logs.
TEST_F(SpinWheelTest, TheSpinButtonTurnsTheWheelToTheDrawnPrize) {
    const std::string button = root->name() + "/SpinBtn";
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise);
        wheel->clockwise = clockwise;
        wheel->ease = engine::Ease::Linear;  // a steady turn, so every frame's step reads back
        engine::LogCapture log;
        Press(button);
        int index = -1;
        for (const engine::LogRecord& line : log.Records()) {
            const auto gap = line.message.find("  ");
            if (line.message.starts_with("Prize") && gap != std::string::npos)
                index = std::stoi(line.message.substr(gap + 2));
        }
        ASSERT_GE(index, 0) << "the prize and its place are logged";
        const float sector = 360.f / static_cast<float>(wheel->prizes.size()) * static_cast<float>(index);
        float travelled = 0, last = Angle();
        for (int f = 0; f < 150; ++f) {
            Frame();
            float step = Angle() - last;
            step = std::remainder(step, 360.f);  // the angle reads back within one turn
            travelled += step;
            last = Angle();
        }
        EXPECT_NEAR(Turned(Angle()), Turned(clockwise ? -sector : sector), 0.5f);
        EXPECT_GT(clockwise ? -travelled : travelled, 3600 - 360) << "ten full turns, in its direction";
    }
}

TEST_F(SpinWheelTest, RotateWheelTurnsEvenlyToItsTarget) {
    Frame();
    wheel->wheelTransform->transform().SetLocalEulerAngles({0, 0, 10});
    wheel->StartCoroutine(wheel->RotateWheel(1, 90));
    Run(0.5f);
    EXPECT_NEAR(Angle(), 50, 2);
    Run(0.6f);
    EXPECT_NEAR(Angle(), 90, 0.01f);
}

}  // namespace
