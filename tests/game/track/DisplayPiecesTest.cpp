/*
 * Runs two display movers in a bare engine with hand-fed frame times, so each result can be worked
 * out exactly. The road piece is checked after a single physics step, the arrow over a whole jump
 * and the frames after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/track/movers/ChoseArrow.h"
#include "game/track/movers/DaoLu.h"

namespace game {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

TEST(DisplayPiecesTest, TheRoadPieceWrapsAtItsLeftEndBeforeMoving) {
    struct Case {
        const char* what;
        float startX;
        float expectedX;
    };
    // Speed 2 moves the piece 2 units per step: -210.5 becomes -212.5. A wrap puts it at 299.3
    // whatever its old x, and the same step then takes it to 297.3.
    const Case cases[] = {
        {"short of the end it just moves", -210.5f, -212.5f},
        {"exactly at the end it wraps first", -211, 297.3f},
        {"past the end as well", -240, 297.3f},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        auto& parent = engine::GameObject::Create("Showcase");
        // With this offset a piece that compared or set its world position would miss the expected
        // local values.
        parent.transform().SetPosition({100, 50, 0});
        auto& road = engine::GameObject::Create("DaoLu", &parent.transform());
        road.transform().SetLocalPosition({c.startX, 0, 0});
        road.AddComponent<DaoLu>().speed = 2;
        engine.RunFrame(0);             // started
        // One and a half steps of time yield exactly one physics step, with no rounding trouble at
        // the boundary.
        engine.RunFrame(kStep * 1.5f);  // one physics step
        EXPECT_NEAR(road.transform().localPosition().x, c.expectedX, 1e-3) << c.what;
        // A positive expected x means the piece wrapped, which also sets its height to 6.6.
        EXPECT_NEAR(road.transform().localPosition().y, (c.expectedX > 0 ? 6.6f : 0.0f), 1e-3) << c.what;
    }
}

TEST(DisplayPiecesTest, TheArrowHopsOntoThePictureAndStaysThere) {
    engine::Engine engine;
    auto& picture = engine::GameObject::Create("Image");
    picture.transform().SetPosition({10, 4, 0});
    auto& arrowObject = engine::GameObject::Create("Arrow");
    arrowObject.transform().SetPosition({0, 0, 0});
    auto& arrow = arrowObject.AddComponent<ChoseArrow>();
    arrow.image = &picture;
    arrow.jumpHeight = 1.5f;
    arrow.jumpDuration = 0.5f;
    arrow.Jump();
    EXPECT_EQ(arrow.imagePosition, engine::Vec3{});
    EXPECT_EQ(arrow.targetPosition, (engine::Vec3{10, 5.5f, 0}));
    float highest = 0;
    // 40 frames are 0.8 s, so the 0.5 s jump ends and the arrow must then stay put.
    for (int i = 0; i < 40; ++i) {
        engine.RunFrame(kStep);
        highest = std::max(highest, arrowObject.transform().position().y);
    }
    EXPECT_GT(highest, 5.5f) << "it rises above its target on the way";
    const engine::Vec3 end = arrowObject.transform().position();
    EXPECT_NEAR(end.x, 10, 1e-3);
    EXPECT_NEAR(end.y, 5.5f, 1e-3);
}

}  // namespace
}  // namespace game
