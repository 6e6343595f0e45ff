/*
 * Checks when the swinging mover changes direction and how far its default speed carries it. Each
 * case runs a fresh engine for one short frame, so the starting x alone decides the turn.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/track/movers/MoveBetweenPoints.h"

namespace {

// Where the swinging mover turns: past 20 it heads back, below 19.3 forward, between it keeps on.
TEST(MoveBetweenPointsTest, TurnsOnlyAtTheEndsOfItsSwing) {
    struct Case {
        float startX;
        bool movingToEnd;
        bool expectToEnd;
    };
    // 19.5 lies between the two limits and is tried in both directions, since there the mover must
    // keep the one it had.
    for (const Case& c :
         {Case{19.5f, true, true}, Case{19.5f, false, false}, Case{20.2f, true, false}, Case{19.0f, false, true}}) {
        engine::Engine engine;
        auto& object = engine::GameObject::Create("Swing");
        object.transform().SetLocalPosition({c.startX, 2, 0});
        auto& mover = object.AddComponent<game::MoveBetweenPoints>();
        mover.movingToEnd = c.movingToEnd;
        mover.moveSpeed = 1;
        engine.RunFrame(1 / 60.f);
        EXPECT_EQ(mover.movingToEnd, c.expectToEnd) << "from x " << c.startX;
        // The end point has its own x but takes y from the object, which was placed at 2.
        EXPECT_EQ(mover.endPoint, (engine::Vec3{20, 2, 0}));
    }
}

TEST(MoveBetweenPointsTest, TheDefaultSpeedBarelyMoves) {
    engine::Engine engine;
    auto& object = engine::GameObject::Create("Swing");
    object.transform().SetLocalPosition({19.5f, 0, 0});
    object.AddComponent<game::MoveBetweenPoints>();
    // Ten seconds of frames, with the speed left unset.
    for (int i = 0; i < 600; ++i) engine.RunFrame(1 / 60.f);
    EXPECT_NEAR(object.transform().localPosition().x, 19.5f, 1e-3f);
}

}  // namespace
