#pragma once

// A small built level for the hazards: flat ground, the real rider unit on real physics, and
// hazards placed by their level kinds, built as a level builds them.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/level/LevelTemplates.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelObjectKinds.h"
#include "tests/game/vehicle/RiderUnitFixture.h"

namespace hazardtest {

class HazardRide : public ridertest::RiderUnitFixture {
protected:
    using G = game::GlobalValuesManager;

    void SetUp() override {
        RiderUnitFixture::SetUp();
        game::RegisterGameObjectKinds(kinds);
        level = &engine::GameObject::Create("Level");
        // A chase level with the speed-up control pressed.
        G::starChaseLevel = 1;
        G::currentLevel = 1;
        G::isCanSpawnSnowBall = true;
    }

    engine::GameObject& Place(std::string_view kind, engine::Vec3 position,
                              nlohmann::json settings = nlohmann::json::object(), std::string name = "") {
        game::PlacedObject placed;
        placed.kind = std::string(kind);
        placed.name = std::move(name);
        placed.position = position;
        placed.settings = std::move(settings);
        placed.place = "/objects/0";
        kinds.Validate(placed);
        engine.BeginConstruction();
        auto& object = engine::GameObject::Create(placed.name.empty() ? placed.kind : placed.name, &level->transform());
        object.transform().SetLocalPosition(placed.position);
        if (const auto* build = kinds.FindBuilder(placed.kind)) (*build)(object, placed);
        engine.EndConstruction();
        return object;
    }

    // Frames until the condition holds; false after the limit.
    template <typename Condition>
    bool RunUntil(Condition condition, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += ridertest::kFrame) {
            Frame();
            if (condition()) return true;
        }
        return false;
    }

    game::LevelObjectKinds kinds;
    engine::GameObject* level = nullptr;
};

}  // namespace hazardtest
