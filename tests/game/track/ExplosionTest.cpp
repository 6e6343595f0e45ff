#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/vehicle/Explosion.h"

namespace {

TEST(ExplosionTest, HidesTwoSecondsAfterEachTimeItIsShown) {
    engine::Engine engine;
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.RunFrame(1 / 60.f);
    };
    engine::GameObject& effect = engine::GameObject::Create("Explosion");
    effect.SetActive(false);
    effect.AddComponent<game::Explosion>();

    effect.SetActive(true);
    run(1.9f);
    EXPECT_TRUE(effect.activeSelf());
    run(0.2f);
    EXPECT_FALSE(effect.activeSelf());

    effect.SetActive(true);  // a second crash after a revive plays it again
    run(1.0f);
    effect.SetActive(false);
    effect.SetActive(true);  // shown again before it hid: a full two seconds from now
    run(1.5f);
    EXPECT_TRUE(effect.activeSelf());
    run(0.6f);
    EXPECT_FALSE(effect.activeSelf());
}

}  // namespace
