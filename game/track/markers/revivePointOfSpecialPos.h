#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/track/markers/TrackTriggerBox.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

// The start of a stretch where a revive puts the bike at the child "RevivePoint" instead of where
// it lies; a PassedPoint ends the stretch. In battles it also sets an opponent's revive place.
class revivePointOfSpecialPos : public engine::Component {
public:
    engine::Handle<engine::BoxCollider2D> box;
    int ySize = kYSizeTriggerDefault;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
};

}  // namespace game
