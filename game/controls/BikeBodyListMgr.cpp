/*
 * Keeps at most one model of a list active, chosen by a bike id that counts from 1. The public
 * calls and the per-frame check both go through ShowBike, which records the id it was given; in
 * the shop, Update compares that record with what shopPanel returns and switches models only when
 * they differ.
 */
#include "game/controls/BikeBodyListMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

void BikeBodyListMgr::OnEnable() {
    if (isShop) ShowBike(GlobalValuesManager::choseBike);
}

void BikeBodyListMgr::Update() {
    if (!isShop || !shopPanel) return;
    if (int shown = shopPanel(); shown != currentShowBikeIndex) ShowBike(shown);
}

void BikeBodyListMgr::ChangeBike() {
    if (shopPanel) ShowBike(shopPanel());
}

void BikeBodyListMgr::TrySkinPanelShow(int skinIndex) {
    ShowBike(skinIndex + 1);
    for (auto& road : daoLuList) {
        if (road) road->SetEnabled(true);
    }
}

void BikeBodyListMgr::HideAllSkin() {
    for (auto& model : bikeBodyList) {
        if (model && model->activeSelf()) model->SetActive(false);
    }
    currentShowBikeIndex = 0;
    if (shopScene) shopScene->SetActive(false);
}

void BikeBodyListMgr::ShowBike(int bikeId) {
    const int count = static_cast<int>(bikeBodyList.size());
    if (bikeId < 1 || bikeId > count) {
        engine::Log::Error(engine::Log::Cat("BikeBodyListMgr: no model for bike ", bikeId, " (", count, " models)"));
    }
    // Runs for a bad id too: with 3 models, id 4 matches no i, so every model goes off.
    for (int i = 0; i < count; ++i) {
        if (bikeBodyList[i]) bikeBodyList[i]->SetActive(i == bikeId - 1);
    }
    // Remembered even when missing, so a bad id is reported once rather than every frame.
    currentShowBikeIndex = bikeId;
}

}  // namespace game
