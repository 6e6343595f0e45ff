/*
 * Moves a rider's progress marker by polling the bike's position. Start finds the bike, measures
 * the track once and books ShowPosition, which rebooks itself after each run. Outside a battle, or
 * without the bike, nothing is booked and the marker stays put.
 */
#include "game/battle/MotorSchedule.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/Finish.h"

namespace game {

float MotorSchedule::MarkerX(float bikeX, float endDistance) {
    // A finish on the start (a broken track) keeps every marker at the start.
    if (endDistance <= 0) return kBarStart;
    // Not clamped: halfway gives 0.5 * 500 - 20 = 230, the finish 480, and a bike past it goes
    // further.
    return bikeX / endDistance * kBarLength + kBarStart;
}

void MotorSchedule::Start() {
    if (!GlobalValuesManager::isBattle) return;
    engine::GameObject* root = engine::GameObject::Find(bikeName);
    engine::Transform* bike = root ? root->transform().Find("Bike") : nullptr;
    if (!bike) return;
    bikeTrans = &bike->gameObject();
    if (auto* finish = engine::FindObjectOfType<Finish>())
        endDistance = (finish->transform().position().xy() - bike->position().xy()).Length();
    selfTrans = gameObject().GetComponent<engine::ui::RectTransform>();
    // Keeps the layout's y, since ShowPosition replaces only x.
    if (selfTrans) newPos = selfTrans->anchoredPosition();
    Invoke("ShowPosition", kRepeatSeconds, [this] { ShowPosition(); });
}

void MotorSchedule::ShowPosition() {
    if (bikeTrans && selfTrans) {
        newPos.x = MarkerX(bikeTrans->transform().position().x, endDistance);
        selfTrans->SetAnchoredPosition(newPos);
    }
    Invoke("ShowPosition", kRepeatSeconds, [this] { ShowPosition(); });
}

}  // namespace game
