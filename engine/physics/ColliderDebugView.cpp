/*
 * Draws the outlines of the fixtures on enabled Box2D bodies as thin quads in screen space.
 * AppendOverlay walks the current world's bodies and their fixtures, turns shape points from body
 * space into world space and hands segments to Line, which projects them and appends triangles to
 * the batch. The batch and view pointers are set only for the length of one AppendOverlay call, so
 * Line works only inside it.
 */
#include "engine/physics/ColliderDebugView.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/physics/BodyPose.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

// Where a body is drawn: its Rigidbody2D's transform (the smoothed pose) if it has one.
b2Transform DrawnPose(const b2Body& body, const Rigidbody2D* rigidbody) {
    if (!rigidbody) return body.GetTransform();
    const Vec2 p = BodyPose::PositionOf(rigidbody->transform());
    return b2Transform({p.x, p.y}, b2Rot(BodyPose::AngleOf(rigidbody->transform())));
}

}  // namespace

void ColliderDebugView::AppendOverlay(TriangleBatch& batch, int width, int height) {
    PhysicsWorld* world = PhysicsWorld::FindCurrent();
    const Camera* camera = Camera::Main();
    if (!world || !camera) return;
    const ViewProjection view = camera->Projection(width, height);
    batch_ = &batch;
    view_ = &view;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);

    for (b2Body* body = world->b2().GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        // Bodies of a Rigidbody2D carry it; the static bodies of colliders on their own carry nothing.
        // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps our pointer as an integer.
        const auto* rigidbody = reinterpret_cast<const Rigidbody2D*>(body->GetUserData().pointer);
        const b2Transform xf = DrawnPose(*body, rigidbody);
        // Shapes had the object's scale applied when they were made, so the pose only turns and
        // shifts their points.
        auto at = [&xf](const b2Vec2& local) { return V(b2Mul(xf, local)); };
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const Color color = f->IsSensor() ? triggerColor : solidColor;
            const Collider2D* collider = ColliderOf(f);
            // The body's object gives the depth first, so a child collider is drawn at its body's
            // z; a collider on its own uses its own object, and a fixture with neither lies at 0.
            const Transform* depth = rigidbody ? &rigidbody->transform() : collider ? &collider->transform() : nullptr;
            const float z = depth ? depth->position().z : 0;
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_circle: {
                    const auto* circle = static_cast<const b2CircleShape*>(shape);
                    const Vec2 centre = at(circle->m_p);
                    const float r = circle->m_radius;
                    const float turn = xf.q.GetAngle();
                    Vec2 previous = centre + Vec2{r * std::cos(turn), r * std::sin(turn)};
                    // A spoke shows how the circle has turned.
                    Line(centre, previous, z, color);
                    for (int i = 1; i <= kCircleSegments; ++i) {
                        // With 24 segments a step is 15 degrees; i = 24 is a full turn on, back at
                        // the spoke's end, which closes the ring.
                        const float a = turn + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
                        const Vec2 next = centre + Vec2{r * std::cos(a), r * std::sin(a)};
                        Line(previous, next, z, color);
                        previous = next;
                    }
                    break;
                }
                case b2Shape::e_polygon: {
                    const auto* polygon = static_cast<const b2PolygonShape*>(shape);
                    for (int32 i = 0; i < polygon->m_count; ++i) {
                        // The modulo joins the last vertex to the first: with 4 vertices, i = 3
                        // draws 3 to 0.
                        Line(at(polygon->m_vertices[i]), at(polygon->m_vertices[(i + 1) % polygon->m_count]), z, color);
                    }
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* edge = static_cast<const b2EdgeShape*>(shape);
                    Line(at(edge->m_vertex1), at(edge->m_vertex2), z, color);
                    break;
                }
                case b2Shape::e_chain: {
                    // A loop repeats its first vertex at the end, so consecutive pairs close it.
                    const auto* chain = static_cast<const b2ChainShape*>(shape);
                    for (int32 i = 0; i + 1 < chain->m_count; ++i) {
                        Line(at(chain->m_vertices[i]), at(chain->m_vertices[i + 1]), z, color);
                    }
                    break;
                }
                default: break;
            }
        }
    }
    // view_ points at a local of this call, so it must not outlive it.
    batch_ = nullptr;
    view_ = nullptr;
}

void ColliderDebugView::Line(Vec2 a, Vec2 b, float z, Color color) {
    const auto pa = view_->ToScreen({a.x, a.y, z});
    const auto pb = view_->ToScreen({b.x, b.y, z});
    // One end without a screen point drops the whole line; it is not clipped.
    if (!pa || !pb) return;
    const float margin = kLineWidthPixels;
    // Skipped only when both ends lie beyond the same side, so a line that crosses the picture
    // with both ends outside it is kept.
    if ((pa->x < -margin && pb->x < -margin) || (pa->x > width_ + margin && pb->x > width_ + margin) ||
        (pa->y < -margin && pb->y < -margin) || (pa->y > height_ + margin && pb->y > height_ + margin)) {
        return;
    }
    const Vec2 d = Vec2{pb->x - pa->x, pb->y - pa->y}.Normalized();
    // Ends that project to one point give no direction, and the quad would have no width.
    if (d == Vec2{}) return;
    // Half the width to each side: a line along +x has d = (1, 0) and n = (0, 1), so 2 pixels wide
    // puts the corners 1 pixel off the centre line.
    const Vec2 n = Vec2{-d.y, d.x} * (kLineWidthPixels * 0.5f);
    const int i0 = batch_->AddVertex(pa->x + n.x, pa->y + n.y, color);
    const int i1 = batch_->AddVertex(pb->x + n.x, pb->y + n.y, color);
    const int i2 = batch_->AddVertex(pb->x - n.x, pb->y - n.y, color);
    const int i3 = batch_->AddVertex(pa->x - n.x, pa->y - n.y, color);
    batch_->AddTriangle(i0, i1, i2);
    batch_->AddTriangle(i0, i2, i3);
}

}  // namespace engine
