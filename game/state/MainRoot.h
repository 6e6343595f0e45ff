#pragma once

#include "engine/core/Component.h"

namespace game {

// Builds the front-end page of the level catalogue when the front end opens.
class MainRoot : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace game
