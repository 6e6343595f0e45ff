/*
 * Lays a straight chain of hinged planks between two child markers. Build clears the old planks,
 * looks the markers up again, then gives each new plank a body, a collider and a hinge at its near
 * end. Start only looks up the markers, so it lays no planks by itself.
 */
#include "game/track/hazards/WoodBridge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void WoodBridge::FindPoints() {
    if (engine::Transform* p = transform().Find("Point1")) Point1 = &p->gameObject();
    if (engine::Transform* p = transform().Find("Point2")) Point2 = &p->gameObject();
}

void WoodBridge::Clear() {
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name().find(kPartName) != std::string::npos)
            engine::GameObject::Destroy(&child->gameObject());
    }
}

void WoodBridge::Build(int planks) {
    Clear();
    FindPoints();
    // The old planks have already been cleared, so a missing marker leaves the bridge without any.
    if (!Point1 || !Point2) return;
    const engine::Vec3 a = Point1->transform().localPosition(), b = Point2->transform().localPosition();
    const engine::Vec3 span = b - a;
    const float length = span.Length();
    // A 10 m span gives round(10 / 0.9) = 11 planks of about 0.91 m; a 0.3 m span rounds to 0 and
    // is raised to 1, so the divisions by count stay valid.
    const int count = planks > 0 ? planks : std::max(1, static_cast<int>(std::round(length / kPlankLength)));
    const float step = length / static_cast<float>(count);
    const float angle = std::atan2(span.y, span.x) * engine::kRadToDeg;

    engine::Rigidbody2D* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        auto& plank = engine::GameObject::Create(std::string(kPartName) + std::to_string(i + 1), &transform());
        // Planks are placed by their centres: with 4 of them the first lies at 0.125 of the span
        // and the last at 0.875.
        plank.transform().SetLocalPosition(a + span * ((static_cast<float>(i) + 0.5f) / static_cast<float>(count)));
        plank.transform().SetLocalEulerAngles({0, 0, angle});
        engine::Rigidbody2DDef body;
        body.mass = kPlankMass;
        auto& plankBody = plank.AddComponent<engine::Rigidbody2D>(body);
        engine::BoxCollider2DDef box;
        // A hair shorter than the step so neighbours turn without catching on each other.
        box.size = {step * 0.96f, kPlankThickness};
        plank.AddComponent<engine::BoxCollider2D>(box);
        engine::HingeJoint2DDef hinge;
        hinge.anchor = {-step / 2, 0};
        if (previous) {
            hinge.connectedBody = previous;
            // Neighbours bend only a little, so the deck sags in a shallow curve.
            hinge.useLimits = true;
            hinge.lowerAngle = -kBendDegrees;
            hinge.upperAngle = kBendDegrees;
        }
        plank.AddComponent<engine::HingeJoint2D>(hinge);
        previous = &plankBody;
        // The last plank gets a second hinge at its far end, with no connected body, like the
        // first plank's near one; a lone plank has both.
        if (i == count - 1) {
            engine::HingeJoint2DDef end;
            end.anchor = {step / 2, 0};
            plank.AddComponent<engine::HingeJoint2D>(end);
        }
    }
}

}  // namespace game
