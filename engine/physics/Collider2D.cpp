/*
 * Turns a collider's settings into Box2D fixtures and keeps them in step with the object's
 * transform. Build picks the nearest live Rigidbody2D on the object or its parents, or else makes
 * a body of the collider's own. The derived class then hands its outline to a ShapeSink, which
 * maps it into body space, refuses unusable shapes and creates the fixtures. Shape changes destroy
 * and build again, while material changes edit the live fixtures. BeforeStep and AfterStep belong
 * on either side of a physics step, since the second clears the velocity set by the first.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Box2D refuses edges shorter than its linear slop and polygons it cannot give an area.
constexpr float kMinLength = 1.01f * b2_linearSlop;
constexpr float kMinArea = 1e-5f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

// Drops points closer than kMinLength to the one kept before them.
void Weld(std::vector<Vec2>& pts, bool loop) {
    // Compacts in place: out counts the points kept so far and never passes i, so no unread point
    // is overwritten.
    size_t out = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (out == 0 || Vec2::Distance(pts[out - 1], pts[i]) > kMinLength) pts[out++] = pts[i];
    }
    pts.resize(out);
    // In a loop the last point also neighbours the first, so points at the end that lie too close
    // to the first go too.
    if (loop) {
        while (pts.size() > 1 && Vec2::Distance(pts.front(), pts.back()) <= kMinLength) pts.pop_back();
    }
}

}  // namespace

Collider2D* ColliderOf(const b2Fixture* fixture) {
    // Box2D 2.4 has no const GetUserData; reading it changes nothing.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps our pointer as an integer.
    return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

// ---- shape sink ----

Vec2 Collider2D::ShapeSink::Map(Vec2 local) const {
    // Goes through world space, so the scale and any parent transforms are baked into the point,
    // then undoes the body's position and turn. With the body at (2, 0) turned 90 degrees, the
    // world point (2, 1) becomes (0, 1) and then (1, 0).
    Vec2 w = transform_->TransformPoint(Vec3{local.x, local.y, 0}).xy() - bodyPosition_;
    return {cos_ * w.x + sin_ * w.y, -sin_ * w.x + cos_ * w.y};
}

void Collider2D::ShapeSink::Error(std::string_view what) {
    Log::Error(Log::Cat(owner_.typeName(), " on '", owner_.name(), "': ", what));
}

void Collider2D::ShapeSink::Add(const void* shape) {
    b2FixtureDef def;
    def.shape = static_cast<const b2Shape*>(shape);
    def.density = owner_.density_;
    def.friction = owner_.friction_;
    def.restitution = owner_.bounciness_;
    def.isSensor = owner_.isTrigger_;
    // This pointer is what ColliderOf reads back from a fixture, so the collider must destroy its
    // fixtures before it goes.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner_);
    // Box2D clones the shape here, which lets the callers pass shapes that live on their stack.
    owner_.fixtures_.push_back(body_->CreateFixture(&def));
}

void Collider2D::ShapeSink::Circle(Vec2 centre, float radius) {
    const float r = radius * radiusScale_;
    // Written as a negated comparison so that NaN is refused as well; the second test catches
    // infinity.
    if (!(r >= kMinLength) || !std::isfinite(r)) {
        Error(Log::Cat("radius ", r, " m is too small"));
        return;
    }
    b2CircleShape circle;
    circle.m_p = B2(Map(centre));
    circle.m_radius = r;
    Add(&circle);
}

void Collider2D::ShapeSink::ConvexPolygon(std::span<const Vec2> points) {
    // Checked before anything is copied, because the vertex array below has a fixed size. Welding
    // can only lower the count.
    if (points.size() > b2_maxPolygonVertices) {
        Error(Log::Cat("a convex piece has ", points.size(), " corners, more than ", b2_maxPolygonVertices));
        return;
    }
    std::vector<Vec2> mapped;
    mapped.reserve(points.size());
    for (Vec2 p : points) mapped.push_back(Map(p));
    Weld(mapped, true);
    // The absolute area is used because a mirroring scale flips the winding. Box2D computes the
    // hull itself, so either winding will do. A NaN area fails the negated test.
    if (mapped.size() < 3 || !(std::fabs(SignedArea(mapped)) >= kMinArea)) {
        Error("a polygon is too small or flat after scaling");
        return;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < mapped.size(); ++i) v[i] = B2(mapped[i]);
    b2PolygonShape polygon;
    polygon.Set(v, static_cast<int32>(mapped.size()));
    Add(&polygon);
}

void Collider2D::ShapeSink::Edge(Vec2 a, Vec2 b) {
    Vec2 ma = Map(a), mb = Map(b);
    if (!(Vec2::Distance(ma, mb) > kMinLength)) {
        Error("an edge is shorter than 5 mm and is left out");
        return;
    }
    b2EdgeShape edge;
    edge.SetTwoSided(B2(ma), B2(mb));
    Add(&edge);
}

void Collider2D::ShapeSink::Chain(std::span<const Vec2> points, bool loop) {
    std::vector<Vec2> mapped;
    mapped.reserve(points.size());
    for (Vec2 p : points) mapped.push_back(Map(p));
    Weld(mapped, loop);
    // Counted after welding, so points that a small scale has pushed together do not count twice.
    if (mapped.size() < (loop ? 3u : 2u)) {
        Error(Log::Cat("a chain needs at least ", loop ? 3 : 2, " points 5 mm apart, it has ", mapped.size()));
        return;
    }
    // Box2D's chain is solid on the right of its direction.
    const bool reverse = loop ? SignedArea(mapped) < 0 : !mirrored_;
    // An open ground from (0, 0) to (1, 0) is turned to run leftwards, which puts its right-hand,
    // solid side on top. Under a mirroring scale the mapping has already swapped the sides, so the
    // order stays. A loop is brought to a positive area, which makes it solid outside.
    if (reverse) std::reverse(mapped.begin(), mapped.end());
    std::vector<b2Vec2> v(mapped.size());
    for (size_t i = 0; i < mapped.size(); ++i) v[i] = B2(mapped[i]);
    b2ChainShape chain;
    if (loop) {
        chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
    } else {
        const size_t n = v.size();
        // The last two arguments are the ghost points Box2D uses to smooth the ends. They continue
        // the end segments in a straight line: for (0, 0), (1, 0) the one before the start is (-1,
        // 0).
        chain.CreateChain(v.data(), static_cast<int32>(n), 2.0f * v[0] - v[1], 2.0f * v[n - 1] - v[n - 2]);
    }
    Add(&chain);
}

// ---- lifetime ----

Collider2D::~Collider2D() {
    // After Release or Detach world_ is null, and there is nothing left to give back.
    if (world_) Release();
}

void Collider2D::Awake() {
    touches_.reserve(4);
    if (!world_) {
        world_ = &PhysicsWorld::Of(Engine::Current());
        world_->Add(*this);
    }
}

void Collider2D::OnEnable() { Build(); }
void Collider2D::OnDisable() { DestroyShapes(); }
void Collider2D::OnDestroy() { Release(); }

// Safe to repeat, as the destructor may follow OnDestroy. The shapes go while world_ is still set,
// because DestroyShapes needs it to reach Box2D.
void Collider2D::Release() {
    if (!world_) return;
    DestroyShapes();
    touches_.clear();
    world_->Remove(*this);
    world_ = nullptr;
}

// Forgets the Box2D pointers without destroying what they point to. With world_ null, later calls
// to Rebuild, Build and Release return at once.
void Collider2D::Detach() {
    world_ = nullptr;
    attached_ = nullptr;
    ownBody_ = nullptr;
    fixtures_.clear();
    touches_.clear();
}

int Collider2D::layer() const { return gameObject().layer(); }

// Searches from the object itself up to the root, so the nearest body wins. Bodies that are being
// destroyed are passed over, and the search goes on to the next one.
Rigidbody2D* Collider2D::FindBody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* body = dynamic_cast<Rigidbody2D*>(c.get());
            if (body && body->Token()->alive && !body->dying_) return body;
        }
    }
    return nullptr;
}

void Collider2D::Rebuild() {
    // A setter on an unregistered or disabled collider just stores its value; OnEnable builds from
    // the stored values later.
    if (!world_ || !isActiveAndEnabled()) return;
    DestroyShapes();
    Build();
}

void Collider2D::Build() {
    // Existing fixtures or an own body mean the shapes are already built, so a second call cannot
    // double them.
    if (!world_ || !fixtures_.empty() || ownBody_) return;
    ShapeSink sink(*this);
    sink.transform_ = &transform();
    Vec2 position;
    float angle;
    Rigidbody2D* body = FindBody();
    if (body) {
        body->EnsureBody();
        // Making the body may have adopted this collider already.
        if (!body->body() || !fixtures_.empty()) return;
        attached_ = body;
        sink.body_ = body->body();
        // Relative to the body's transform, which a lagging interpolated pose moves alike.
        position = BodyPose::PositionOf(body->transform());
        angle = BodyPose::AngleOf(body->transform());
    } else {
        position = BodyPose::PositionOf(transform());
        angle = BodyPose::AngleOf(transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(position);
        def.angle = angle;
        ownBody_ = world_->b2().CreateBody(&def);
        // Records the starting pose, so that the next step does not take it for a move by code.
        ownPose_.Capture(transform(), *ownBody_);
        sink.body_ = ownBody_;
    }
    sink.bodyPosition_ = position;
    sink.cos_ = std::cos(angle);
    sink.sin_ = std::sin(angle);
    // Mapping the origin and both unit axes shows what the transform does to a shape. A scale of
    // (-2, 1) without rotation gives axes of length 2 and 1, so the radius scale is 2, and a
    // negative cross product, so the shape is mirrored.
    const Vec2 origin = sink.Map({0, 0});
    const Vec2 ex = sink.Map({1, 0}) - origin, ey = sink.Map({0, 1}) - origin;
    sink.radiusScale_ = std::max(ex.Length(), ey.Length());
    sink.mirrored_ = Vec2::Cross(ex, ey) < 0;
    cachedLayer_ = layer();
    BuildShapes(sink);
    // If no shape was accepted, an empty body would be left behind, and it would also make the
    // guard at the top block the next Build.
    if (fixtures_.empty() && ownBody_) {
        world_->b2().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    // The fixtures changed, so the Rigidbody2D has to settle its mass again.
    if (attached_) attached_->ApplyMass();
}

void Collider2D::DestroyShapes() {
    if (world_ && !fixtures_.empty()) {
        // Ending contacts here queues their exits for the next delivery.
        std::vector<b2Fixture*> fixtures;
        // The member list is emptied first, so code that runs while contacts end sees no
        // half-destroyed fixtures, and a FixtureGone call cannot disturb the loop.
        fixtures.swap(fixtures_);
        for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    }
    fixtures_.clear();
    if (world_ && ownBody_) world_->b2().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    ownRestore_ = false;
    // The pointer is copied because attached_ is cleared before the mass is applied again. A dying
    // body is left alone.
    Rigidbody2D* body = attached_;
    attached_ = nullptr;
    if (body && body->body() && !body->dying_) body->ApplyMass();
}

// Just drops the pointer; the fixture itself is not destroyed here.
void Collider2D::FixtureGone(b2Fixture* fixture) { std::erase(fixtures_, fixture); }

// ---- settings ----

void Collider2D::Configure(const Collider2DDef& def) {
    // Goes through the setters, so on a live collider a changed trigger flag or offset rebuilds
    // the shapes, while the material values reach the existing fixtures.
    SetTrigger(def.isTrigger);
    SetDensity(def.density);
    SetFriction(def.friction);
    SetBounciness(def.bounciness);
    SetOffset(def.offset);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    Rebuild();
}

void Collider2D::SetDensity(float density) {
    // Negative, infinite and NaN densities all become 0.
    density_ = std::isfinite(density) ? std::max(0.0f, density) : 0.0f;
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    // Box2D does not recompute a body's mass when a fixture's density changes, so this has to
    // follow.
    if (attached_) attached_->ApplyMass();
}

void Collider2D::SetFriction(float friction) {
    // With 0 as the first argument, std::max also turns NaN into 0, because the comparison with
    // NaN is false.
    friction_ = std::max(0.0f, friction);
    for (b2Fixture* f : fixtures_) f->SetFriction(friction_);
    ResetContactMaterials();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(0.0f, bounciness);
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
    ResetContactMaterials();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    Rebuild();
}

void Collider2D::ResetContactMaterials() {
    // Box2D mixes materials when a contact starts; existing ones must be told.
    if (fixtures_.empty()) return;
    // All fixtures of a collider sit on one body, so the first one leads to the whole contact
    // list. That body may carry other colliders too, hence the check of both sides.
    for (b2ContactEdge* ce = fixtures_.front()->GetBody()->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (ColliderOf(c->GetFixtureA()) == this || ColliderOf(c->GetFixtureB()) == this) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

// ---- contacts ----

bool Collider2D::AddTouch(Collider2D& other) {
    // Two colliders can share several Box2D contacts, for instance when a box lies across two
    // segments of a chain. Counting them per pair means a new pair returns true and a further
    // contact of the same pair returns false.
    for (Touch& t : touches_) {
        if (t.other == &other) return ++t.contacts == 1;
    }
    touches_.push_back({&other, 1});
    return true;
}

// The counterpart of AddTouch: with two contacts the first removal returns false and the second
// drops the entry and returns true. A collider that is not listed gives false.
bool Collider2D::RemoveTouch(Collider2D& other) {
    for (size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i].other != &other) continue;
        if (--touches_[i].contacts > 0) return false;
        touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
    for (const Touch& t : touches_) {
        // The other object's layer is read now, not when the touch began, so a later layer change
        // counts.
        if (mask & Layers::Bit(t.other->layer())) return true;
    }
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return std::any_of(touches_.begin(), touches_.end(), [&other](const Touch& t) { return t.other == &other; });
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    // Box2D's edge and chain shapes have no inside, so for them this is false at any point.
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [worldPoint](const b2Fixture* f) { return f->TestPoint(B2(worldPoint)); });
}

Bounds2D Collider2D::bounds() const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first box replaces it entirely. A collider without fixtures
    // returns it unchanged, with min above max.
    Bounds2D out{{inf, inf}, {-inf, -inf}};
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        // A chain has one child per segment, and each child has its own box.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            out.min = {std::min(out.min.x, box.lowerBound.x), std::min(out.min.y, box.lowerBound.y)};
            out.max = {std::max(out.max.x, box.upperBound.x), std::max(out.max.y, box.upperBound.y)};
        }
    }
    return out;
}

// ---- around the step ----

void Collider2D::Refilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::BeforeStep(float dt) {
    // The object's layer has no change hook; a changed one must reach existing contacts.
    if (const int l = layer(); l != cachedLayer_) {
        cachedLayer_ = l;
        Refilter();
    }
    if (!ownBody_) return;
    // Travelling means a velocity was set for this step alone, so AfterStep is told to clear it.
    if (ownPose_.FollowTransform(transform(), *ownBody_, dt, true) == BodyPose::Follow::Travelling) ownRestore_ = true;
}

void Collider2D::AfterStep() {
    if (!ownBody_) return;
    if (ownRestore_) {
        // It only travels while code moves it.
        ownBody_->SetLinearVelocity({0, 0});
        ownBody_->SetAngularVelocity(0);
        ownRestore_ = false;
    }
    // The simulation does not move a static body, so there is nothing to write back. Once
    // FollowTransform has made the body kinematic, its pose goes back to the transform after each
    // step.
    if (ownBody_->GetType() != b2_staticBody) ownPose_.WriteBack(transform(), *ownBody_);
}

void Collider2D::SyncTransform() {
    if (!ownBody_) return;
    // With travelling disallowed, a moved transform places the body there at once, without a step
    // and without a velocity.
    ownPose_.FollowTransform(transform(), *ownBody_, 0, false);
}

}  // namespace engine
