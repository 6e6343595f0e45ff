#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Finish;
class PrizePlatformMsg;

// The result of a won battle (places 1 to 3): the place, the count-up of the place reward, the
// time bonus and the total, the podium dressed from the finish order, the spotlight over the
// player's place. The total is paid once: twice for a watched video, else once on leaving.
class PrizePanel : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr float kFirstWait = 1;  // s before the count-ups
    static constexpr int kTimeBonus = 100;
    static constexpr int kFirstPlaceTotal = 300;
    static constexpr int kTotalStepPerPlace = 50;
    static constexpr const char* kPlacePictures = "NewImage/AiFail/";  // + the place

    engine::Handle<engine::GameObject> bk;
    engine::Handle<engine::ui::Text> ranktxtCN;
    engine::Handle<engine::GameObject> numberImg;
    std::string numberImgPicture;
    engine::Handle<engine::ui::Text> numberTxt;  // the place drawn on numberImg
    engine::Handle<engine::ui::Text> paiMingtxt, timetxt, sumtxt;
    float countTime = 0.5f;  // s per count-up
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg;
    engine::Handle<engine::GameObject> backBtn, doubleBtn;
    std::array<engine::Handle<engine::GameObject>, 3> spotLight;
    engine::Handle<engine::GameObject> GameMatchPanel;
    engine::Handle<engine::GameObject> mask;
    engine::Handle<Finish> finish;
    engine::Handle<PrizePlatformMsg> prizePlatformMsg;
    int ranking = 0;
    int sumCoin = 0;
    bool isReward = false;  // the doubled total is paid
    bool paid = false;      // the total is paid, one way or the other

    // The place reward of places 1 to 3.
    static int PlaceReward(int place);
    static int TotalFor(int place) { return kFirstPlaceTotal - kTotalStepPerPlace * (place - 1); }

    void Show();
    void DoubleCoin();
    void HomeBtnClick();
    void ReMatch();
    void ShowAd();
    void HideAd();

protected:
    void OnEnable() override;
    void Start() override;

private:
    engine::Routine CalReward();
    void PayOnLeaving();
    void FindPodium();
    bool shown_ = false;
};

}  // namespace game
