#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"

namespace services {

// What a rewarded-video request hears back: onSuccess when the reward is due, onFail with a
// message otherwise. Either may be empty.
struct RewardVideoCallBack {
    std::function<void()> onSuccess;
    std::function<void(const std::string& message)> onFail;
    // When set, nothing runs once this owner is gone (a screen destroyed by a scene load).
    std::shared_ptr<engine::LifeToken> owner;

    RewardVideoCallBack() = default;
    RewardVideoCallBack(std::function<void()> success, std::function<void(const std::string&)> fail,
                        std::shared_ptr<engine::LifeToken> ownerToken = nullptr)
        : onSuccess(std::move(success)), onFail(std::move(fail)), owner(std::move(ownerToken)) {}

    bool OwnerGone() const { return owner && !owner->alive; }
};

}  // namespace services
