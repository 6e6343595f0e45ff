#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

// One point of contact, seen from the receiving side: `collider` is the one we touched and
// `otherCollider` is our own, the same way round as in Collision2D.
struct ContactPoint2D {
    Vec2 point;            // world
    Vec2 normal;           // from the touched collider towards ours; zero for a trigger overlap
    float separation = 0;  // negative when overlapping
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
};

// A begin or end of touch between two solid colliders, seen from the receiving side: `collider`
// and `rigidbody` are the other party, `otherCollider` and `otherRigidbody` ours. Points are filled
// on enter only (an exit has none).
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for a collider without a body
    Rigidbody2D* otherRigidbody = nullptr;
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
    Vec2 normal;            // from the other collider towards ours
    Vec2 relativeVelocity;  // the other's velocity minus ours, at the contact

    GameObject& gameObject() const;  // the other party's object
};

}  // namespace engine
