#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// The bike models of the shop's and the trial's 3D display, one per bike id (entry id - 1); one
// shows at a time. In the shop it follows the bike the shop has on display.
class BikeBodyListMgr : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> bikeBodyList;
    engine::Handle<engine::GameObject> shopPanelGo;
    // The shop screen's displayed bike id (its showBikeIndex); bound by the shop that owns this list.
    std::function<int()> shopPanel;
    int currentShowBikeIndex = 0;  // bike id shown, 0 for none
    bool isShop = false;
    engine::Handle<engine::GameObject> shopScene;
    // The display's road pieces, switched on with the trial display.
    std::vector<engine::Handle<engine::Component>> daoLuList;

    // Shows the shop's displayed bike now.
    void ChangeBike();
    // Shows the model at that list index (bike id - 1) and starts the road pieces.
    void TrySkinPanelShow(int skinIndex);
    void HideAllSkin();

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Shows the model of that bike id alone; an id without a model shows none and is reported.
    void ShowBike(int bikeId);
};

}  // namespace game
