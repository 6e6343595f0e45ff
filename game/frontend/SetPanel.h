#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// The sound and music switches of the main menu's settings drawer; each is saved at once.
// Open, the drawer carries the privacy widget; closed, the main menu takes the widgets back.
class SetPanel : public engine::Component {
public:
    engine::Handle<engine::GameObject> soundBanned, musicBanned;
    engine::Handle<engine::GameObject> mainPanel;

    void Show();
    void Close();
    void SoundBtnClick();
    void MusicBtnClick();

protected:
    void OnEnable() override;
};

}  // namespace game
