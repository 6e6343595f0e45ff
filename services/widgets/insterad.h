#pragma once

#include "engine/core/Component.h"

namespace services {

// Asks for an interstitial at location `pos` each time its object becomes active.
class insterad : public engine::Component {
public:
    int pos = 0;

protected:
    void OnEnable() override;
};

}  // namespace services
