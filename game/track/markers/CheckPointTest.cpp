/*
 * Reacts to the player's first crossing by turning the camera and storing or clearing the global
 * revive point, depending on isBack. The bike is looked up on enabling; the camera and the named
 * trains are looked up in Start. hasCross then blocks further crossings.
 */
#include "game/track/markers/CheckPointTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/Layers.h"
#include "game/controls/Camera2DNew.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/PlayerBikeLookup.h"

namespace game {

using engine::Log;
using G = GlobalValuesManager;

void CheckPointTest::OnEnable() { FineBike(*this, bikeTR); }

void CheckPointTest::Start() {
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
        cameraGame = camera->GetComponent<Camera2DNew>();
    // Trains are searched for under this object's parent, so they must belong to the same level; a
    // name that is not found is logged and skipped.
    const engine::Transform* level = transform().parent();
    for (const std::string& name : trainNames) {
        engine::Transform* train = level ? level->Find(name) : nullptr;
        if (train) {
            trainList.emplace_back(&train->gameObject());
        } else {
            Log::Error(Log::Cat(gameObject().name(), ": no train '", name, "' in the level"));
        }
    }
}

void CheckPointTest::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() != kPlayerLayer || hasCross) return;
    G::hideTrain = false;
    if (isBack) {
        if (cameraGame) cameraGame->TurnBack();
        for (const auto& train : trainList) {
            if (train && !train->activeInHierarchy()) train->SetActive(true);
        }
        Log::Info("重置复活点");
        // Without a bike the earlier revive point stays, though the camera and trains have already
        // been handled.
        if (bikeTR) G::revivePoint = bikeTR->transform().localPosition();
    } else {
        G::revivePoint = {};
        if (cameraGame) cameraGame->TurnForward();
    }
    hasCross = true;
}

}  // namespace game
