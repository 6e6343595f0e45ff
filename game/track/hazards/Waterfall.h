#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider2D;
}

namespace game {

class HeadCollisonEven;

// River or waterfall water: a rider who touches it drowns, without the crash's push.
class Waterfall : public engine::Component {
public:
    static constexpr const char* kFailReason = "掉进河流";

    engine::Handle<HeadCollisonEven> headCollisonEven;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override { FindRiders(); }

private:
    void FindRiders();
};

}  // namespace game
