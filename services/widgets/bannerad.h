#pragma once

#include "engine/core/Component.h"

namespace services {

// Shows the banner of location `pos` while its object is active.
class bannerad : public engine::Component {
public:
    int pos = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace services
