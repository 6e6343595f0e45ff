/*
 * Copies shape between a polygon collider and a mesh, in either direction, and sets the body's
 * mass from the mesh's area. The commands without arguments look up the object's components; the
 * overloads that take them do the work. A copy is followed by a mass update, which takes effect
 * only with useMass set.
 */
#include "game/track/geometry/AdjustColliderOrMesh.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/geometry/MeshToColloderPaths.h"
#include "game/track/geometry/Triangulator.h"

namespace game {

using engine::MeshRenderer;
using engine::PolygonCollider2D;

namespace {

// A mesh made from a collider takes the colour of the mesh it replaces, or this without one.
const engine::Color kNewMeshColor = engine::Color::Bytes(255, 255, 255);

}  // namespace

void AdjustColliderOrMesh::ApplyColliderToMesh() {
    auto* polygon = gameObject().GetComponent<PolygonCollider2D>();
    auto* meshFilter = gameObject().GetComponent<MeshRenderer>();
    if (!polygon || !meshFilter) return;
    ApplyColliderToMesh(*polygon, *meshFilter);
    RecaculateMass();
}

void AdjustColliderOrMesh::ApplyMeshToCollider() {
    auto* polygon = gameObject().GetComponent<PolygonCollider2D>();
    auto* meshFilter = gameObject().GetComponent<MeshRenderer>();
    if (!polygon || !meshFilter) return;
    ApplyMeshToCollider(*meshFilter, *polygon);
    RecaculateMass();
}

void AdjustColliderOrMesh::ApplyPathToCollider() {
    auto* polygon = gameObject().GetComponent<PolygonCollider2D>();
    auto* meshFilter = gameObject().GetComponent<MeshRenderer>();
    if (!polygon || !meshFilter) return;
    ApplyPathToCollider(*meshFilter, *polygon);
    RecaculateMass();
}

void AdjustColliderOrMesh::RecaculateMass() {
    auto* body = gameObject().GetComponent<engine::Rigidbody2D>();
    auto* meshFilter = gameObject().GetComponent<MeshRenderer>();
    // A missing body or useMass off skips the weighing without undoing the shape change made
    // before it.
    if (!useMass || !body || !meshFilter) return;
    RecaculateMass(*body, *meshFilter);
}

// Reads just the first path, so further outlines are left out; a collider without paths gives an
// empty mesh.
void AdjustColliderOrMesh::ApplyColliderToMesh(const PolygonCollider2D& polygon, MeshRenderer& meshFilter) {
    const std::vector<engine::Vec2> outline =
        polygon.paths().empty() ? std::vector<engine::Vec2>{} : polygon.paths().front();
    const std::vector<engine::Vec3> points = ConvertVertex(outline);
    // Taken from the old mesh's first vertex before that mesh is replaced below, then spread over
    // the new one.
    const engine::Color color =
        meshFilter.mesh && !meshFilter.mesh->vertices.empty() ? meshFilter.mesh->vertices.front().color : kNewMeshColor;
    // A new mesh is made, so another holder of the old shared one keeps it unchanged.
    auto mesh = std::make_shared<engine::Mesh>();
    for (const engine::Vec3& p : points) mesh->AddVertex(p, color);
    mesh->indices = Triangulator(points).Triangulate();
    meshFilter.mesh = std::move(mesh);
}

void AdjustColliderOrMesh::ApplyMeshToCollider(const MeshRenderer& meshFilter, PolygonCollider2D& polygon) {
    std::vector<engine::Vec2> points;
    if (meshFilter.mesh) {
        for (const auto& v : meshFilter.mesh->vertices) points.push_back(v.position.xy());
    }
    // Without a mesh the collider gets an empty path, where ApplyPathToCollider would leave it as
    // it was.
    polygon.SetPath(std::move(points));
}

void AdjustColliderOrMesh::ApplyPathToCollider(const MeshRenderer& meshFilter, PolygonCollider2D& polygon) {
    auto paths = MeshToColloderPaths::CreatePolygon2DColliderPoints(meshFilter.mesh.get());
    if (!paths || paths->empty()) return;
    polygon.SetPaths(std::move(*paths));
}

void AdjustColliderOrMesh::RecaculateMass(engine::Rigidbody2D& rigidBody, const MeshRenderer& meshFilter) const {
    // An area of 6 with a coefficient of 2 gives 12 kg; a renderer without a mesh passes 0.
    rigidBody.SetMass(CalculateArea(meshFilter) * massCoefficient);
}

// Takes the absolute area of each triangle, so mixed windings add up and do not cancel: (0,0),
// (4,0), (0,3) gives |0 + 12 + 0| * 0.5 = 6 in either order.
float AdjustColliderOrMesh::CalculateArea(const MeshRenderer& meshFilter) {
    if (!meshFilter.mesh) return 0;
    const engine::Mesh& mesh = *meshFilter.mesh;
    const auto& idx = mesh.indices;
    float area = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // A triangle naming a vertex that does not exist adds nothing; reading it would run past
        // the vertex array.
        if (idx[i] >= mesh.vertices.size() || idx[i + 1] >= mesh.vertices.size() ||
            idx[i + 2] >= mesh.vertices.size()) {
            continue;
        }
        const engine::Vec3 p0 = mesh.vertices[idx[i]].position, p1 = mesh.vertices[idx[i + 1]].position,
                           p2 = mesh.vertices[idx[i + 2]].position;
        area +=
            std::fabs(((p0.x * p1.y - p0.y * p1.x) + (p1.x * p2.y - p1.y * p2.x) + (p0.y * p2.x - p0.x * p2.y)) * 0.5f);
    }
    return area;
}

std::vector<engine::Vec3> AdjustColliderOrMesh::ConvertVertex(std::span<const engine::Vec2> vertices) {
    std::vector<engine::Vec3> out;
    out.reserve(vertices.size());
    for (engine::Vec2 v : vertices) out.emplace_back(v.x, v.y, 0);
    return out;
}

}  // namespace game
