#pragma once

// A smallest ride for the track triggers: flat nothing, a rider unit root named as the player's (or
// an opponent's) with a "Bike" child whose frame box is on the rider layer, and triggers placed by
// their level kind, built as a level builds them.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Layers.h"
#include "game/level/LevelTemplates.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"
#include "game/track/markers/TrackObjectKinds.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/BikeTemplate.h"
#include "tests/support/PlacedObjects.h"

namespace game::testing {

inline constexpr float kRideY = 1;             // the bike's height over the triggers' feet
inline constexpr float kFrameSeconds = 0.02f;  // one physics step per frame

class TrackTriggerRide {
public:
    TrackTriggerRide() {
        NameLayers();
        RegisterTrackObjectKinds(kinds_);
        // Asleep on an inactive object: the instance without the saved progress and the catalogue.
        auto& holder = engine::GameObject::Create("GlobalValuesManager");
        holder.SetActive(false);
        state_ = &holder.AddComponent<GlobalValuesManager>();
        level_ = &engine::GameObject::Create("Level");
    }
    TrackTriggerRide(const TrackTriggerRide&) = delete;
    TrackTriggerRide& operator=(const TrackTriggerRide&) = delete;

    // A placed object of the kind at x on the ground (y 0), built with its settings.
    engine::GameObject& Place(std::string_view kind, float x, nlohmann::json settings = nlohmann::json::object(),
                              std::string name = "") {
        return support::PlaceObject(kinds_, *level_, kind, {x, 0, 0}, std::move(settings), std::move(name));
    }

    // A rider unit root at the origin; its "Bike" is a small box moved by hand. The frame box sits
    // on "Bike" itself, as on the real rider unit.
    engine::GameObject& Rider(std::string root, int layer, bool withUnit = true) {
        engine.BeginConstruction();
        auto& unit = engine::GameObject::Create(std::move(root));
        unit.SetLayer(layer);
        if (withUnit) unit.AddComponent<BikeAndCharacter>().isEnemy = layer == kEnemyLayer;
        auto& bike = engine::GameObject::Create("Bike", &unit.transform());
        bike.SetLayer(layer);
        bike.SetTag(std::string(kBikeTag));
        bike.transform().SetPosition({-100, kRideY, 0});
        auto& body = bike.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0);  // a trigger on a static body only meets a dynamic one
        bike.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        engine.EndConstruction();
        return bike;
    }

    // Puts the bike at x and lets the physics see it there.
    void Visit(engine::GameObject& bike, float x) {
        bike.transform().SetPosition({x, kRideY, 0});
        Frames(3);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrameSeconds);
    }

    engine::GameObject& level() { return *level_; }
    GlobalValuesManager& state() { return *state_; }

    engine::Engine engine;

private:
    LevelObjectKinds kinds_;
    GlobalValuesManager* state_ = nullptr;
    engine::GameObject* level_ = nullptr;
};

}  // namespace game::testing
