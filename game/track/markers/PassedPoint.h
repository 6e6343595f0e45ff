#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/track/markers/TrackTriggerBox.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

// Ends the special revive stretch begun by a revivePointOfSpecialPos before it.
class PassedPoint : public engine::Component {
public:
    engine::Handle<engine::BoxCollider2D> box;
    int ySize = kYSizeTriggerDefault;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
};

}  // namespace game
