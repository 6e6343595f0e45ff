/*
 * Turns a 3D trigger contact at a rider's head into that rider's crash. AddTrainSensor puts the
 * sphere and the sensor on the same object and wires in the crash component, which OnTriggerEnter
 * later calls by rider kind.
 */
#include "game/vehicle/ThreeDColliderTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider3D.h"
#include "game/vehicle/HeadCollisonEven.h"

namespace game {

void ThreeDColliderTest::OnTriggerEnter(engine::Collider3D& other) {
    // Riders' heads carry these sensors too; two riders side by side are no train.
    if (other.gameObject().GetComponent<ThreeDColliderTest>()) return;
    // Logged before the handle check, so a contact shows up even with no crash component set.
    engine::Log::Warn("碰到火车了");
    if (!headCollisonEven) return;
    if (isAi) {
        headCollisonEven->AiDie();
    } else {
        headCollisonEven->PlayerDie(true);
    }
}

void AddTrainSensor(engine::GameObject& head, HeadCollisonEven& crash, bool isAi) {
    auto& sphere = head.AddComponent<engine::SphereCollider3D>();
    sphere.SetRadius(ThreeDColliderTest::kHeadRadius);
    sphere.SetTrigger(true);
    auto& sensor = head.AddComponent<ThreeDColliderTest>();
    sensor.headCollisonEven = &crash;
    sensor.isAi = isAi;
}

}  // namespace game
