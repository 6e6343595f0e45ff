#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class MeshRenderer;
class PolygonCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

// Level-editing commands for a track piece drawn by a mesh and colliding through a polygon
// collider: keep the two in agreement, and weigh the piece by its area. The commands act on the
// object's own MeshRenderer (its mesh), PolygonCollider2D and Rigidbody2D; one that is missing
// makes a command do nothing.
class AdjustColliderOrMesh : public engine::Component {
public:
    bool useMass = false;
    float massCoefficient = 1;  // kg per m² of mesh

    // The mesh becomes the collider's outline, triangulated.
    void ApplyColliderToMesh();
    // The collider's one path becomes every mesh vertex, in vertex order.
    void ApplyMeshToCollider();
    // The collider's paths become the outlines of the mesh.
    void ApplyPathToCollider();
    void RecaculateMass();

    static void ApplyColliderToMesh(const engine::PolygonCollider2D& polygon, engine::MeshRenderer& meshFilter);
    static void ApplyMeshToCollider(const engine::MeshRenderer& meshFilter, engine::PolygonCollider2D& polygon);
    static void ApplyPathToCollider(const engine::MeshRenderer& meshFilter, engine::PolygonCollider2D& polygon);
    void RecaculateMass(engine::Rigidbody2D& rigidBody, const engine::MeshRenderer& meshFilter) const;
    // The sum of the triangles' areas in the x-y plane, whatever their winding (m²).
    static float CalculateArea(const engine::MeshRenderer& meshFilter);
    static std::vector<engine::Vec3> ConvertVertex(std::span<const engine::Vec2> vertices);
};

}  // namespace game
