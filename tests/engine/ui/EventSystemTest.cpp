/*
 * Feeds pointer and finger input to the engine and checks which objects hear of it and in what
 * order. A test builds overlapping or nested boxes, attaches recorders or buttons, sends presses,
 * moves and releases, and then runs Frame() before looking at the results. Recorders write to one
 * journal shared by the whole test, so comparing it checks both the receivers and their order.
 * Tests that look at a held state run a frame between press and release.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using uitest::Recorder;
using uitest::UiTest;
using Journal = std::vector<std::string>;

namespace {

class EventSystemTest : public UiTest {};

// Two boxes overlap at the centre; what changes between cases decides which one is hit.
struct TopCase {
    const char* what;
    void (*arrange)(ui::Image& below, ui::Image& above, GameObject& aboveCanvas);
    const char* hit;
};

// Each case is pressed at (50, 0), which lies in both boxes: Below spans x from -200 to 200 and
// Above from -100 to 300. A case alters at most one property of Above or its canvas, so a changed
// hit has a single cause.
const TopCase kTopCases[] = {
    {"the later sibling is on top", [](ui::Image&, ui::Image&, GameObject&) {}, "Above"},
    {"a graphic that is not a raycast target lets the hit through",
     [](ui::Image&, ui::Image& above, GameObject&) { above.raycastTarget = false; }, "Below"},
    {"an inactive object is not hit",
     [](ui::Image&, ui::Image& above, GameObject&) { above.gameObject().SetActive(false); }, "Below"},
    {"a disabled graphic is not hit", [](ui::Image&, ui::Image& above, GameObject&) { above.SetEnabled(false); },
     "Below"},
    {"a transparent graphic is still hit", [](ui::Image&, ui::Image& above, GameObject&) { above.color.a = 0; },
     "Above"},
    {"a canvas with a lower sort order lies below",
     [](ui::Image&, ui::Image&, GameObject& aboveCanvas) { aboveCanvas.GetComponent<Canvas>()->sortingOrder = -1; },
     "Below"},
};

TEST_F(EventSystemTest, APressGoesToTheTopmostRaycastTargetUnderThePointer) {
    for (const TopCase& c : kTopCases) {
        ui::Image& below = Box("Below", {0, 0}, {400, 400});
        Canvas& second = CreateCanvas("Second", 1);
        ui::Image& above = Box("Above", {100, 0}, {400, 400}, &second.transform());
        Record(below.gameObject());
        Record(above.gameObject());
        c.arrange(below, above, second.gameObject());
        journal.clear();
        Down(-1, {50, 0});
        Up(-1, {50, 0});
        Frame();
        // front() on an empty vector is undefined, so a case with no events must end the test
        // here.
        ASSERT_FALSE(journal.empty()) << c.what;
        EXPECT_EQ(journal.front(), std::string(c.hit) + " down -1") << c.what;
        GameObject::DestroyImmediate(&below.gameObject());
        GameObject::DestroyImmediate(&second.gameObject());
    }
}

// Icon is the topmost hit but handles nothing, so press, release and click go to its parent.
// RaycastTop still returns Icon: the search for a handler starts from the hit and does not change
// it.
TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatTakesThem) {
    ui::Image& panel = Box("Panel", {0, 0}, {600, 600});
    ui::Image& icon = Box("Icon", {0, 0}, {100, 100}, &panel.transform());
    Record(panel.gameObject());
    Down(-1, {0, 0});
    Up(-1, {0, 0});
    Frame();
    EXPECT_EQ(journal, (Journal{"Panel down -1", "Panel up -1", "Panel click -1"}));
    EXPECT_EQ(events.RaycastTop(At({0, 0})), &icon.gameObject());
}

TEST_F(EventSystemTest, SeveralPointersHoldDifferentTargetsAtOnce) {
    Record(Box("Throttle", {600, -300}, {200, 200}).gameObject());
    Record(Box("Rotate", {-600, -300}, {200, 200}).gameObject());
    Down(0, {600, -300});
    Frame();
    Down(1, {-600, -300});
    // The move is about 14 units, stays within the Throttle box and logs nothing, as Recorder
    // handles no drags.
    MoveTo(0, {610, -290});
    Frame();
    EXPECT_EQ(journal, (Journal{"Throttle down 0", "Rotate down 1"}));
    journal.clear();
    Up(0, {610, -290});
    Frame();
    EXPECT_EQ(journal, (Journal{"Throttle up 0", "Throttle click 0"})) << "releasing one finger leaves the other held";
    journal.clear();
    Up(1, {-600, -300});
    Frame();
    EXPECT_EQ(journal, (Journal{"Rotate up 1", "Rotate click 1"}));
}

// Press on A, maybe wander, release somewhere: a click only when released on A with no drag.
struct ClickCase {
    const char* what;
    Vec2 via;
    Vec2 release;
    Journal expected;
};

// A spans x from -100 to 100 and B from 300 to 500, so (400, 0) is on B and (0, 400) is on
// neither. B records too, yet no expected journal names it: the release goes to the pressed object
// wherever the pointer is. In the last case the pointer passes over B and still clicks, because
// the release point decides.
TEST_F(EventSystemTest, AClickNeedsTheReleaseOnThePressedTarget) {
    const ClickCase cases[] = {
        {"released where pressed", {0, 0}, {0, 0}, {"A down -1", "A up -1", "A click -1"}},
        {"released on another target", {0, 0}, {400, 0}, {"A down -1", "A up -1"}},
        {"released on empty screen", {0, 0}, {0, 400}, {"A down -1", "A up -1"}},
        {"wandered off and came back", {400, 0}, {0, 0}, {"A down -1", "A up -1", "A click -1"}},
    };
    Record(Box("A", {0, 0}, {200, 200}).gameObject());
    Record(Box("B", {400, 0}, {200, 200}).gameObject());
    for (const ClickCase& c : cases) {
        journal.clear();
        Down(-1, {0, 0});
        MoveTo(-1, c.via);
        Up(-1, c.release);
        Frame();
        EXPECT_EQ(journal, c.expected) << c.what;
    }
}

// Crossing the threshold gives begin and a first drag in the same frame, and the release gives up
// before end, with no click. The threshold must lie between the 5 and 30 units used here. The box
// ends at x = 100, so the moves to 200 and 300 are off it.
TEST_F(EventSystemTest, ADragBeginsPastTheThresholdAndEndsOnRelease) {
    RecordDrags(Box("Handle", {0, 0}, {200, 200}).gameObject());
    Down(-1, {0, 0});
    MoveTo(-1, {5, 0});
    Frame();
    EXPECT_EQ(journal, (Journal{"Handle down -1"})) << "5 px is still a tap";
    journal.clear();
    MoveTo(-1, {30, 0});
    Frame();
    MoveTo(-1, {200, 0});
    MoveTo(-1, {300, 0});  // moves within one frame arrive as one
    Up(-1, {300, 0});
    Frame();
    EXPECT_EQ(journal,
              (Journal{"Handle begin -1", "Handle drag -1", "Handle drag -1", "Handle up -1", "Handle end -1"}))
        << "the drag follows the pointer off the box";
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsPress) {
    ui::Image& list = Box("List", {0, 0}, {800, 300});
    auto& cell = Box("Cell", {0, 0}, {200, 200}, &list.transform()).gameObject().AddComponent<Button>();
    int clicks = 0;
    cell.onClick.AddListener([&] { ++clicks; });
    struct DragOnly : Component, IDragHandler {
        int drags = 0;
        void OnDrag(PointerEventData&) override { ++drags; }
    };
    auto& dragger = list.gameObject().AddComponent<DragOnly>();
    Down(-1, {0, 0});
    Frame();
    EXPECT_TRUE(cell.isPressed());
    MoveTo(-1, {-60, 0});
    // The release is back on the cell, which spans -100 to 100, so its position alone would make a
    // click. The drag taken by the list must hold it back.
    Up(-1, {0, 0});
    Frame();
    EXPECT_GT(dragger.drags, 0);
    EXPECT_FALSE(cell.isPressed());
    EXPECT_EQ(clicks, 0) << "a drag across the list must not press the button it started on";
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractableAndStillBlockWhenNot) {
    // The journal is not cleared in this test, so its being empty at the end covers the presses on
    // both the enabled and the disabled button.
    Record(Box("Below", {0, 0}, {400, 400}).gameObject());
    ui::Image& image = Box("Button", {0, 0}, {200, 200});
    auto& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    Down(-1, {0, 0});
    Frame();
    EXPECT_EQ(image.tint, button.colors.pressedColor);
    Up(-1, {0, 0});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(image.tint, button.colors.pressedColor);

    button.SetInteractable(false);
    EXPECT_EQ(image.tint, button.colors.disabledColor);
    Down(-1, {0, 0});
    Up(-1, {0, 0});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty()) << "a disabled button still covers what lies below";
}

TEST_F(EventSystemTest, AThrowingListenerDoesNotStopTheOthers) {
    auto& button = Box("Button", {0, 0}, {200, 200}).gameObject().AddComponent<Button>();
    int calls = 0;
    // If this exception ended the dispatch, the counter below would stay at 0. It has to be caught
    // per listener and its message logged as an error.
    button.onClick.AddListener([] { throw std::runtime_error("broken screen"); });
    button.onClick.AddListener([&] { ++calls; });
    LogCapture log;
    Down(-1, {0, 0});
    Up(-1, {0, 0});
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken screen"));
}

// Takes hits only inside the circle inscribed in its box, like an invisible round touch area.
class RoundArea : public Graphic, public ICanvasRaycastFilter {
public:
    // The radius is half the shorter side: a 200 × 200 box takes points up to 100 from its centre,
    // edge included. The distance is measured from ScreenCenter(), so p must be a screen point.
    bool IsRaycastLocationValid(Vec2 p) const override {
        const RectTransform& r = *gameObject().GetComponent<RectTransform>();
        return Vec2::Distance(p, r.ScreenCenter()) <= std::min(r.size().x, r.size().y) * 0.5f;
    }
};

TEST_F(EventSystemTest, AHitFilterPassesRejectedPointsToWhatLiesBelow) {
    Record(Box("Below", {0, 0}, {400, 400}).gameObject());
    auto& round = CreateRect("Round", canvas.transform(), {200, 200}).gameObject();
    round.AddComponent<RoundArea>();
    Record(round);
    // With a radius of 100, (90, 0) is inside, while (90, 90) is about 127 away and (-95, -95)
    // about 134. Both are still within the box, so it is the filter that sends them to Below.
    const struct {
        Vec2 at;
        const char* hit;
    } cases[] = {{{0, 0}, "Round"}, {{90, 0}, "Round"}, {{90, 90}, "Below"}, {{-95, -95}, "Below"}};
    for (const auto& c : cases) {
        journal.clear();
        Down(-1, c.at);
        Up(-1, c.at);
        Frame();
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.front(), std::string(c.hit) + " down -1") << c.at.x << "," << c.at.y;
    }
}

TEST_F(EventSystemTest, FingersTakeTheLowestFreeIdAndTheFirstCountsAsTheMouse) {
    Record(Box("Pad", {0, 0}, {1920, 1080}).gameObject());
    engine.input().OnFingerDown(7001, At({0, 0}));
    engine.input().OnFingerDown(7002, At({10, 0}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 2);
    // Finger 7001 held id 0 and 7002 holds id 1. Lifting 7001 before 7003 lands frees id 0 within
    // the same frame, so 7003 gets it while 7002 keeps its own. The journal runs on from the first
    // frame, which is why it starts with both presses.
    engine.input().OnFingerUp(7001, At({0, 0}));
    engine.input().OnFingerDown(7003, At({20, 0}));
    Frame();
    EXPECT_EQ(journal, (Journal{"Pad down 0", "Pad down 1", "Pad up 0", "Pad click 0", "Pad down 0"}))
        << "the new finger reuses id 0";
    EXPECT_TRUE(Input::GetMouseButton(0));
    engine.input().OnFingerUp(7002, At({10, 0}));
    engine.input().OnFingerUp(7003, At({20, 0}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
