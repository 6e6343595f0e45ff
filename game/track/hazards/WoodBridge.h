#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// A wooden bridge of planks ("BridgePart") hung on hinges between its children "Point1" and
// "Point2"; the planks sag and sway under the bike.
class WoodBridge : public engine::Component {
public:
    static constexpr float kPlankLength = 0.9f;      // m along the bridge
    static constexpr float kPlankThickness = 0.22f;  // m
    static constexpr float kPlankMass = 25;          // kg: heavy enough not to be tossed by the bike
    static constexpr float kBendDegrees = 4;         // between neighbouring planks
    static constexpr const char* kPartName = "BridgePart";

    engine::Handle<engine::GameObject> Point1;
    engine::Handle<engine::GameObject> Point2;

    // Replaces the planks with `planks` new ones (0: as many as fit) from Point1 to Point2.
    void Build(int planks = 0);
    // Takes every plank away.
    void Clear();

protected:
    void Start() override { FindPoints(); }

private:
    void FindPoints();
};

}  // namespace game
