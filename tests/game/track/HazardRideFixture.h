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
#include "tests/support/PlacedObjects.h"
#include "tests/support/RiderOnGround.h"

namespace hazardtest {

class HazardRide : public support::RiderOnGround {
protected:
    using G = game::GlobalValuesManager;

    void SetUp() override {
        RiderOnGround::SetUp();
        game::RegisterGameObjectKinds(kinds);
        level = &engine::GameObject::Create("Level");
        // A chase level with the speed-up control pressed.
        G::starChaseLevel = 1;
        G::currentLevel = 1;
        G::isCanSpawnSnowBall = true;
    }

    engine::GameObject& Place(std::string_view kind, engine::Vec3 position,
                              nlohmann::json settings = nlohmann::json::object(), std::string name = "") {
        return support::PlaceObject(kinds, *level, kind, position, std::move(settings), std::move(name));
    }

    game::LevelObjectKinds kinds;
    engine::GameObject* level = nullptr;
};

}  // namespace hazardtest
