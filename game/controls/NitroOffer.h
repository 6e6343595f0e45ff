#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// The nitro button ("No2Btn" of the controls panel): a press offers the player's bike a boost,
// which the bike runs.
// The first press on an install is free; later ones ask for a rewarded video, and only a watched
// video pays. The ride clock stops while the offer is open. Presses are ignored after a crash,
// while a boost runs and while a video is asked for.
class NitroOffer : public engine::Component {
public:
    static constexpr const char* kFreeSpeedUpKey = "FreeSpeedUp";
    // Presses on the first levels are reported.
    static constexpr int kReportedGuideLevels = 5;

    // The button's cool-down mask (filled when a boost is paid) and its two badges.
    engine::Handle<engine::ui::Image> maskImg;
    engine::Handle<engine::GameObject> adImg;   // "ADImg": a video pays
    engine::Handle<engine::GameObject> oneImg;  // "OneImg": the free boost
    // The ride's message pop-ups: the boost paid, the video failed.
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg;

    void WatchVideoToGetNitrogenSpeedUp();
    // The two ends of the rewarded-video request.
    void OnNitroVideoSuccess();
    void OnNitroVideoFail(const std::string& message);
    bool IsVideoPending() const { return requestPending; }

protected:
    // Takes the clicks of the Button on this object.
    void Awake() override;

private:
    void Grant();

    bool requestPending = false;
};

}  // namespace game
