#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace services {

// The corner widget that opens the privacy terms: the native terms page on Android, the
// privacy panel (reading only) elsewhere.
class PrivacyWidget : public engine::Component {
public:
    // Opens the privacy panel; its template sets it (the services object shows the panel).
    std::function<void()> openPanel;

    void OnBtnClickListener();

protected:
    void Awake() override;
};

}  // namespace services
