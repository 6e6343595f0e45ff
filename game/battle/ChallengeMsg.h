#pragma once

#include "engine/core/Component.h"

namespace game {

// The invitation to a battle between levels (accepting goes through the flow controller, which
// opens the match screen). Declined in a ride, the next level starts; in the menus it only closes.
class ChallengeMsg : public engine::Component {
public:
    static constexpr int kBannerLocation = 3;

    void Close();
    void ShowAd();
};

}  // namespace game
