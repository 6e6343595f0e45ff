#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class AttributePanel;
class ScreenArt;
class TryPanelScrollView;

// The skin-trial offer between levels (in the ride scene): one locked bike for the next ride in
// exchange for a rewarded video. Successive offers run through the locked bikes in increasing
// order. Whether the player tries it or declines, the next level loads.
class TrySkinPanel : public engine::Component {
public:
    static constexpr float kLeaveAfterVideoSeconds = 1;

    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg, CloseBtn;
    engine::Handle<ScreenArt> bikePicture;
    engine::Handle<AttributePanel> attributes;
    engine::Handle<TryPanelScrollView> carousel;
    std::vector<int> unlockSkinList;
    int trySkinIndex = 0;
    engine::Handle<engine::GameObject> head;

    // The bike to offer from the locked ones (increasing), after the one offered last; updates
    // `lastOffered` (0 once the last of the list was offered). 0 when none is locked.
    static int NextOffer(const std::vector<int>& locked, int& lastOffered);

    void TrySkin();
    void Close();
    void AfterWatchVideoSuccesShutdown();

protected:
    void OnEnable() override;

private:
    void ChooseBike();
    void Leave();
    bool chosen_ = false;
};

}  // namespace game
