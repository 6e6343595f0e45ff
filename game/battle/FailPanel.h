#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/track/markers/BattleLossScreen.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Finish;
class RankMgr;

// The result of a lost battle: "unfinished" after a crash, or the player's place (4th or 5th)
// when three opponents were in first. Home, or a re-match through the match screen.
class FailPanel : public BattleLossScreen {
public:
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr int kLowestPlace = 5;
    static constexpr const char* kPlacePictures = "NewImage/AiFail/";  // + the place

    engine::Handle<engine::GameObject> bk;
    engine::Handle<engine::ui::Text> ranktxt;
    engine::Handle<engine::GameObject> numberImg;
    std::string numberImgPicture;                // the picture numberImg shows
    engine::Handle<engine::ui::Text> numberTxt;  // the place drawn on numberImg
    engine::Handle<engine::GameObject> mingCiImage;
    engine::Handle<engine::ui::RectTransform> rankRT;
    engine::Handle<engine::GameObject> unfinishedImg, unfinishedImgCN;
    engine::Handle<engine::GameObject> inputPanel;
    engine::Handle<engine::GameObject> GameMatchPanel;
    engine::Handle<engine::GameObject> mask;
    engine::Handle<RankMgr> rankMgr;
    engine::Handle<engine::GameObject> playerHead;
    engine::Handle<Finish> finish;
    int ranking = 0;

    void Show(bool isFail) override;
    void HomeBtnClick();
    void ReMatch(const std::string& info = {});
    void HideAd();

protected:
    void Start() override;

private:
    void FindParts();
    void ShowPlace();
};

}  // namespace game
