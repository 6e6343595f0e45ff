/*
 * Answers ray and overlap queries against the current engine's Box2D world and forwards collision
 * settings to its PhysicsWorld. A query sets up a callback object on the stack, Box2D hands it
 * candidate fixtures, and the callback filters them through Accepts before keeping a collider.
 * Overlap queries write into the caller's span, and the versions that return one collider call the
 * span versions with room for a single result.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Settings make the world; queries only look for one.
PhysicsWorld& World() { return PhysicsWorld::Of(Engine::Current()); }

// Sets collider even when it returns false, so callers must look at the result first. A collider
// whose layer is out of range has no bit and is refused whatever the mask.
bool Accepts(const b2Fixture* f, LayerMask mask, bool hitTriggers, Collider2D*& collider) {
    collider = ColliderOf(f);
    if (!collider || (!hitTriggers && f->IsSensor())) return false;
    return (mask & Layers::Bit(collider->layer())) != 0;
}

// Longer rays lose all precision in float; nothing in a level is this far.
constexpr float kMaxRay = 1e5f;

class ClosestHit final : public b2RayCastCallback {
public:
    ClosestHit(LayerMask mask, bool hitTriggers) : mask_(mask), hitTriggers_(hitTriggers) {}

    // Box2D reports fixtures in no particular order. Returning f cuts the ray at that hit, so the
    // last hit stored is the nearest and needs no comparison here: a hit at 0.7 followed by one at
    // 0.3 leaves 0.3.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
        Collider2D* c;
        if (!Accepts(fixture, mask_, hitTriggers_, c)) return -1.0f;  // ignore it and go on
        collider = c;
        point = {p.x, p.y};
        normal = {n.x, n.y};
        fraction = f;
        return f;  // only nearer ones from here on
    }

    Collider2D* collider = nullptr;
    Vec2 point, normal;
    float fraction = 0;

private:
    LayerMask mask_;
    bool hitTriggers_;
};

class Gather final : public b2QueryCallback {
public:
    Gather(std::span<Collider2D*> out, LayerMask mask, bool hitTriggers, b2Vec2 point, const b2Shape* shape)
        : out_(out), mask_(mask), hitTriggers_(hitTriggers), point_(point), shape_(shape) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c;
        if (!Accepts(fixture, mask_, hitTriggers_, c)) return true;
        // A collider can own several fixtures and must be listed once. One whose earlier fixture
        // missed is not in the list yet, so its other fixtures still get their test.
        if (std::find(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(count), c) !=
            out_.begin() + static_cast<std::ptrdiff_t>(count)) {
            return true;
        }
        bool inside = false;
        if (shape_) {
            // The query shape already holds world coordinates, so it takes the identity transform;
            // the fixture's shape is local and takes its body's.
            b2Transform identity;
            identity.SetIdentity();
            const b2Shape* own = fixture->GetShape();
            // A chain shape has one child per edge, so testing child 0 alone would miss the rest.
            for (int32 child = 0; child < own->GetChildCount() && !inside; ++child) {
                inside = b2TestOverlap(shape_, 0, own, child, identity, fixture->GetBody()->GetTransform());
            }
        } else {
            inside = fixture->TestPoint(point_);
        }
        if (!inside) return true;
        out_[count++] = c;
        // Returning false ends the query once the span is full. The write above relies on the
        // callers having turned away an empty span.
        return count < out_.size();
    }

    size_t count = 0;

private:
    std::span<Collider2D*> out_;
    LayerMask mask_;
    bool hitTriggers_;
    b2Vec2 point_;
    const b2Shape* shape_;
};

}  // namespace

Vec2 Physics2D::gravity() { return World().gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { World().SetGravity(gravity); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
LayerMask Physics2D::GetLayerCollisionMask(int layer) { return World().GetLayerCollisionMask(layer); }
void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) { World().SetLayerCollisionMask(layer, mask); }
void Physics2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    World().IgnoreCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return World().GetIgnoreCollision(a, b);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::FindCurrent()) w->SyncTransforms();
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                               bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::FindCurrent();
    // Normalising makes distance count in world units whatever the length of direction: (3,4) with
    // distance 10 ends at origin + (6,8).
    const Vec2 dir = direction.Normalized();
    // Turns the default infinite distance into a finite end point. A NaN passes through std::min
    // and is then refused by the negated comparison below.
    distance = std::min(distance, kMaxRay);
    // Box2D asserts on an empty ray.
    if (!w || dir == Vec2{} || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
        return std::nullopt;
    ClosestHit hit(mask, hitTriggers);
    const Vec2 end = origin + dir * distance;
    w->b2().RayCast(&hit, {origin.x, origin.y}, {end.x, end.y});
    if (!hit.collider) return std::nullopt;
    // The fraction refers to the distance after the cap, so a hit at 0.5 on a ray of default
    // length is 50000 away.
    return RaycastHit2D{hit.point,    hit.normal,   hit.fraction * distance,
                        hit.fraction, hit.collider, hit.collider->attachedRigidbody()};
}

int Physics2D::OverlapPoint(Vec2 point, std::span<Collider2D*> results, LayerMask mask, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::FindCurrent();
    if (!w || results.empty()) return 0;
    Gather gather(results, mask, hitTriggers, {point.x, point.y}, nullptr);
    // The small box only picks candidates; TestPoint on the exact point decides.
    b2AABB box;
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    w->b2().QueryAABB(&gather, box);
    return static_cast<int>(gather.count);
}

// With several colliders at the point, the result is whichever one Box2D reports first, not the
// nearest or topmost.
Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) {
    Collider2D* found = nullptr;
    return OverlapPoint(point, std::span<Collider2D*>(&found, 1), mask, hitTriggers) ? found : nullptr;
}

int Physics2D::OverlapCircle(Vec2 centre, float radius, std::span<Collider2D*> results, LayerMask mask,
                             bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::FindCurrent();
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!w || results.empty() || !(radius > 0)) return 0;
    b2CircleShape circle;
    circle.m_p = {centre.x, centre.y};
    circle.m_radius = radius;
    Gather gather(results, mask, hitTriggers, {centre.x, centre.y}, &circle);
    // The box reaches past the circle at its corners, so Gather still runs the exact test. For
    // radius 1 at the origin, a tiny shape at (0.9,0.9) is in the box but about 1.27 from the
    // centre.
    b2AABB box;
    box.lowerBound = {centre.x - radius, centre.y - radius};
    box.upperBound = {centre.x + radius, centre.y + radius};
    w->b2().QueryAABB(&gather, box);
    return static_cast<int>(gather.count);
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, LayerMask mask, bool hitTriggers) {
    Collider2D* found = nullptr;
    return OverlapCircle(centre, radius, std::span<Collider2D*>(&found, 1), mask, hitTriggers) ? found : nullptr;
}

}  // namespace engine
