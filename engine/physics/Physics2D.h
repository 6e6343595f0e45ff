#pragma once

#include <limits>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // metres from the origin
    float fraction = 0;  // of the distance asked for
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
};

// Queries and settings of the current engine's 2D world. Queries see the world as of the last step
// plus colliders made since (call SyncTransforms first to include transforms moved by code); with
// no world yet they find nothing. None of them allocates.
class Physics2D {
public:
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static LayerMask GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, LayerMask mask);
    static void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    static void SyncTransforms();

    // The nearest collider on the mask along the ray. A ray that starts inside a collider does not
    // hit that one (Box2D reports no entry point); it can still hit others further on.
    static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                               float distance = std::numeric_limits<float>::infinity(),
                                               LayerMask mask = kAllLayers, bool hitTriggers = true);
    // Colliders on the mask containing the point (edges and chains never do); returns how many
    // were written.
    static int OverlapPoint(Vec2 point, std::span<Collider2D*> results, LayerMask mask = kAllLayers,
                            bool hitTriggers = true);
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers, bool hitTriggers = true);
    static int OverlapCircle(Vec2 centre, float radius, std::span<Collider2D*> results, LayerMask mask = kAllLayers,
                             bool hitTriggers = true);
    static Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask = kAllLayers, bool hitTriggers = true);
};

}  // namespace engine
