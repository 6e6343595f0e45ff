#pragma once

#include "engine/core/Component.h"

namespace services {

// The corner widget that opens the privacy terms: the native terms page on Android, the
// privacy panel (reading only) elsewhere.
class PrivacyWidget : public engine::Component {
public:
    void OnBtnClickListener();

protected:
    void Awake() override;
};

}  // namespace services
