#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// A locked bike shown on the main menu with its way in: three rewarded videos, or passing the
// level that hands it out. The video offer goes once that level is passed; the display goes once
// the bike is the player's, however it came.
class SkinIsland : public engine::Component {
public:
    int skinIndex = 0;
    // The highest reached level from which on the videos are no longer offered; the caption names
    // the level before it, the one that hands the bike out.
    int needUnlockLevel = 1;
    // The English caption; the Chinese one is the island's child "TopCN". Each holds "NumberImg".
    engine::Handle<engine::GameObject> topTxt;
    engine::Handle<engine::GameObject> videoBtn;
    engine::Handle<engine::ui::Text> videoBtnTxt;
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg, watchVideoUnlockSuccessMsg;
    engine::Handle<engine::GameObject> skinShowGo;

    // The island's video button: one video toward the bike, the third one unlocks it.
    void WatchVideoToUnlockBike(int bike);
    bool OfferWithdrawn() const;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowCount();
};

// Puts the plain display of a bike in the place of its island once the island is gone.
class SkinIIslandCopy : public engine::Component {
public:
    engine::Handle<engine::GameObject> skinIsland, skinself;

protected:
    void Update() override;
};

}  // namespace game
