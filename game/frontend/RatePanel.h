#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// The rate-us screen of the ride: once per installation, on entering the level the remote switch
// names, it comes up and the game stands still until it is closed.
class RatePanel : public engine::Component {
public:
    static constexpr const char* kShownKey = "hasShowRate";

    engine::Handle<engine::GameObject> bg;
    engine::Handle<engine::GameObject> mask;

    void Close();
    // There is no store page to open on the desktop: thanking the player is closing.
    void JumpToRate();

    // Whether the screen is up, or was closed this frame: the key that closed it is spent.
    bool HoldsKeys() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    bool showing_ = false;
    std::int64_t closedFrame_ = -1;
};

}  // namespace game
