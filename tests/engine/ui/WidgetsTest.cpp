/*
 * Drives a cutout mask, a slider and a toggle with simulated presses and checks who was touched,
 * which value resulted and what is shown. Down, MoveTo and Up queue the input and the Frame after
 * them lets the controls act on it, so expectations about a press follow a Frame. The mask tests
 * learn who took a touch from the journal of recorded objects, while the slider and toggle tests
 * gather listener calls in a local list.
 */
#include <gtest/gtest.h>

#include "engine/ui/CutoutMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using Journal = std::vector<std::string>;

namespace {

class WidgetsTest : public uitest::UiTest {};

// A full-screen dim over two controls, its hole around the left one.
class CutoutMaskTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // The member initializers build both controls before SetUp runs, so the mask joins the
        // canvas after them. The tests need it on top, or it could not take touches meant for the
        // right control.
        Record(left.gameObject());
        Record(right.gameObject());
        RectTransform& full = CreateRect("Mask", canvas.transform());
        full.StretchToParent();
        mask = &full.gameObject().AddComponent<CutoutMask>();
        Record(mask->gameObject());
    }
    // Presses and releases at one spot and returns the name of the object that heard it first: the
    // first journal entry up to its first space. Clearing the journal keeps an earlier press from
    // answering, and "nothing" means that no recorded object was touched.
    std::string Hit(Vec2 at) {
        journal.clear();
        Down(-1, at);
        Up(-1, at);
        Frame();
        return journal.empty() ? "nothing" : journal.front().substr(0, journal.front().find(' '));
    }

    ui::Image& left = Box("Left", {-400, 0}, {200, 200});
    ui::Image& right = Box("Right", {400, 0}, {200, 200});
    CutoutMask* mask = nullptr;
};

TEST_F(CutoutMaskTest, OnlyTheTargetInTheHoleCanBeTouched) {
    mask->target = &left.rectTransform();
    EXPECT_EQ(Hit({-400, 0}), "Left");
    // The target spans x -500 to -300 and y -100 to 100, so this point lies 10 units inside its
    // corner.
    EXPECT_EQ(Hit({-310, 90}), "Left") << "the hole covers the whole target";
    EXPECT_EQ(Hit({400, 0}), "Mask") << "the dim takes touches meant for other controls";
    EXPECT_EQ(Hit({0, 300}), "Mask");
    // The hole follows its target.
    left.rectTransform().SetAnchoredPosition({-100, 0});
    EXPECT_EQ(Hit({-100, 0}), "Left");
    EXPECT_EQ(Hit({-400, 0}), "Mask");
}

TEST_F(CutoutMaskTest, WithoutATargetEverythingStaysTouchable) {
    EXPECT_EQ(Hit({400, 0}), "Right");
    EXPECT_EQ(Hit({0, 300}), "nothing");
}

TEST_F(CutoutMaskTest, ACircleHoleLeavesTheCornersOfItsBoxDimmed) {
    // A fixed rectangle stands in for a target here, so this hole would not follow the control.
    mask->SetHole(left.rectTransform().ScreenRect());
    mask->holeShape = CutoutMask::HoleShape::Circle;
    mask->holeScale = 0.5f;  // a 100-wide circle round the control's centre
    EXPECT_EQ(Hit({-400, 0}), "Left");
    EXPECT_EQ(Hit({-400, 45}), "Left");
    // This point is inside the 100-wide box but 56.6 from the centre, beyond the radius of 50.
    EXPECT_EQ(Hit({-360, 40}), "Mask");
    // The drawn dim leaves the hole open and covers the rest.
    UiMesh mesh;
    mask->PopulateMesh(mesh);
    ASSERT_FALSE(mesh.indices.empty());
    // Vertices on the rim lie 50 from the centre; the 0.1 of slack absorbs rounding.
    for (const UiVertex& v : mesh.vertices) EXPECT_GE(Vec2::Distance(v.position, {-400, 0}), 49.9f);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndShowsItsValue) {
    ui::Image& track = Box("Slider", {0, 0}, {1000, 40});
    auto& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& area = CreateRect("Fill Area", track.transform());
    area.StretchToParent();
    RectTransform& fill = CreateRect("Fill", area.transform());
    fill.StretchToParent();
    slider.fillRect = &fill;
    slider.maxValue = 25;
    slider.wholeNumbers = true;
    Journal changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(std::to_string(static_cast<int>(v))); });

    const struct {
        float set;
        float value;
    } cases[] = {{10.4f, 10}, {-3, 0}, {99, 25}, {24.6f, 25}};
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << c.set;
    }
    EXPECT_EQ(changes, (Journal{"10", "0", "25"})) << "listeners hear changes only";
    slider.SetValueWithoutNotify(5);
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_NEAR(fill.ScreenRect().width, 1000 * 5 / 25.0f, 0.01f);

    // A press three quarters along the track sets the value there.
    Down(-1, {250, 0});
    Frame();
    EXPECT_EQ(slider.value(), 19);  // 18.75 rounded
    MoveTo(-1, {-520, 0});
    Frame();
    EXPECT_EQ(slider.value(), 0) << "dragged past the start";
    Up(-1, {-520, 0});
    Frame();
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsMarkOnlyWhenOn) {
    ui::Image& box = Box("Toggle", {0, 0}, {100, 100});
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    ui::Image& mark = Box("Checkmark", {0, 0}, {60, 60}, &box.transform());
    // Keeps the mark, which covers the middle of the box, out of the hit test for the press at (0,
    // 0).
    mark.raycastTarget = false;
    toggle.graphic = &mark;
    Journal heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "on" : "off"); });
    Frame();
    // A new toggle starts on, so the click below turns it off.
    EXPECT_TRUE(mark.enabled());
    Down(-1, {0, 0});
    Up(-1, {0, 0});
    Frame();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    // Already off, so listeners hear nothing; the next call does change the state but stays
    // silent, leaving a single "off" in the list.
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.enabled());
    EXPECT_EQ(heard, (Journal{"off"}));
}

}  // namespace
