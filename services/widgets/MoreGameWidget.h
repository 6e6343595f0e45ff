#pragma once

#include "engine/core/Component.h"

namespace services {

// The corner widget that opens the maker's other games.
class MoreGameWidget : public engine::Component {
public:
    void OnBtnClickListener();

protected:
    void Awake() override;
};

}  // namespace services
