#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// The pause screen: the game stands still while it is up (its own slides run on unscaled time),
// with the sound and music switches (kept in the saved progress), and the ways back: resume,
// restart, home. Opening it is showing it.
class StopPanel : public engine::Component {
public:
    static constexpr float kMaskDelay = 0.4f;  // s after closing, the mask goes
    static constexpr const char* kGuideEventPrefix = "用户点击-暂停-";

    engine::Handle<engine::GameObject> soundBanned, musicBanned;
    engine::Handle<engine::GameObject> bk;
    engine::Handle<engine::GameObject> mask;
    // In battles the opponents' engines go quiet with the game (the ranking comes with battle mode).
    engine::Handle<engine::GameObject> rankMgr;

    void Show();
    void Close(const std::string& btnName);
    void SoundBtnClick();
    void MusicBtnClick();
    void HomeBtn();
    void StopTime();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool closing_ = false;
};

}  // namespace game
