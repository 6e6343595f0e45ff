#pragma once

#include <span>
#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdManager.h"
#include "services/core/ServiceCall.h"

namespace game {

// The scenes a ride leaves for.
inline constexpr const char* kRideSceneName = "Game";
inline constexpr const char* kFrontEndSceneName = "MainNew";

// Shows or hides a layout object that may be missing.
inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A call to the ad manager that may fail (or find none) without stopping the screen.
template <typename Call>
bool WithAds(std::string_view what, Call call) {
    return services::ServiceCall(what, [&call] {
        if (!services::QmUtils::adManager) throw std::runtime_error("no ad manager");
        call(*services::QmUtils::adManager);
    });
}

// Hides those custom ads, as a call that may fail like every WithAds.
inline bool HideCustomAds(std::string_view what, std::span<const int> locations) {
    return WithAds(what, [locations](services::QmAdManager& ads) {
        for (int location : locations) ads.hideCustomAd(location);
    });
}

}  // namespace game
