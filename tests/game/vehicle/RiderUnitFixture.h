/*
 * Gives rider tests a running engine with flat ground, ways to put units on it and ways to step
 * time. SetUp registers the unit templates before a test body can call Spawn, which instantiates
 * one by name, while SpawnOpponent builds its unit straight onto an object it creates. The test
 * then advances the world with Frame or Run.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/ChainCollider2D.h"
#include "game/Layers.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/RiderUnitTemplates.h"

namespace ridertest {

inline constexpr float kFrame = 1 / 60.f;
inline constexpr float kRideHeight = 1.02f;  // the frame's height with the tyres just on the ground

// Rider units from the real templates on flat ground (the default layer, y = 0), on real physics.
class RiderUnitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::GlobalValuesManager::ResetStatics();
        game::NameLayers();
        game::RegisterRiderUnitTemplates();
        engine::GameObject::Create("Ground").AddComponent<engine::ChainCollider2D>().SetPoints({{-100, 0}, {300, 0}});
    }
    void TearDown() override { game::GlobalValuesManager::ResetStatics(); }

    game::BikeAndCharacter& Spawn(float x = 0, float height = kRideHeight) {
        engine::GameObject* root = engine::Resources::Instantiate("BikeAndCharacter", {x, height, 0}, engine::Quat{});
        return *root->GetComponent<game::BikeAndCharacter>();
    }
    game::BikeAndCharacter& SpawnOpponent(float x, float height = kRideHeight) {
        engine::GameObject& root = engine::GameObject::Create("EnemyBlue");
        root.transform().SetPosition({x, height, 0});
        return game::BuildRiderUnit(root, true);
    }
    void Frame() { engine.RunFrame(kFrame); }
    // Rounds to the nearest whole frame, as the division can land just under an integer: 0.5 s
    // gives 30.5, cut to 30 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Frame();
    }

    // Constructed before SetUp and destroyed after TearDown, so both run while it exists.
    engine::Engine engine;
};

}  // namespace ridertest
