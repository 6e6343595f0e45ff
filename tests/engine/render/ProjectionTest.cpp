#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TriangleBatch.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct ProjectionCase {
    const char* what;
    Vec3 cameraPosition;
    float yaw;  // degrees about world up
    Vec3 point;
    std::optional<Vec2> pixel;  // empty: not on screen (behind the camera)
};

// A 60° vertical lens at 720 pixels: 623.54 pixels per unit of x/z.
const ProjectionCase kProjections[] = {
    {"on the axis, at the centre", {0, 0, -10}, 0, {0, 0, 0}, Vec2{640, 360}},
    {"on the axis of a moved camera", {3, 2, -5}, 0, {3, 2, 40}, Vec2{640, 360}},
    {"a metre right at 10 m", {0, 0, -10}, 0, {1, 0, 0}, Vec2{702.35f, 360}},
    {"a metre right at 20 m is half as far out", {0, 0, -20}, 0, {1, 0, 0}, Vec2{671.18f, 360}},
    {"a metre up at 10 m goes up the screen", {0, 0, -10}, 0, {0, 1, 0}, Vec2{640, 297.65f}},
    {"turned 30° right, straight ahead slides left", {0, 0, 0}, 30, {0, 0, 10}, Vec2{280, 360}},
    {"turned 30° left, straight ahead slides right", {0, 0, 0}, -30, {0, 0, 10}, Vec2{1000, 360}},
    {"behind the camera", {0, 0, 0}, 0, {0, 0, -3}, std::nullopt},
};

TEST(ProjectionTest, PointsLandWhereThePerspectiveLensPutsThem) {
    Engine engine;
    auto& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    for (const ProjectionCase& c : kProjections) {
        camera.transform().SetPosition(c.cameraPosition);
        camera.transform().SetRotation(Quat::AngleAxis(c.yaw, Vec3::Up()));
        std::optional<Vec3> screen = camera.WorldToScreenPoint(c.point, kWidth, kHeight);
        ASSERT_EQ(screen.has_value(), c.pixel.has_value()) << c.what;
        if (!c.pixel) continue;
        EXPECT_NEAR(screen->x, c.pixel->x, 0.05f) << c.what;
        EXPECT_NEAR(screen->y, c.pixel->y, 0.05f) << c.what;
    }
}

struct ClipCase {
    const char* what;
    Vec3 a, b, c;
    bool drawn;
};

// The camera sits at the origin looking along +z; the near plane is at 0.3 m.
const ClipCase kClips[] = {
    {"ground reaching from behind the camera to far ahead", {-50, -1, -20}, {50, -1, -20}, {0, -1, 60}, true},
    {"a wall crossing the camera's plane sideways", {-500, -2, -1}, {500, -2, -1}, {0, 3, 200}, true},
    {"wholly behind the camera", {-5, 0, -2}, {5, 0, -2}, {0, 3, -1}, false},
    {"wholly off to the side", {5000, 0, 10}, {5100, 0, 10}, {5000, 10, 10}, false},
};

TEST(ProjectionTest, TrianglesAreCutToTheViewBeforeProjection) {
    Engine engine;
    auto& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    ViewProjection view = camera.Projection(kWidth, kHeight);
    for (const ClipCase& c : kClips) {
        Mesh mesh;
        mesh.AddTriangle(mesh.AddVertex(c.a, Color::White()), mesh.AddVertex(c.b, Color::White()),
                         mesh.AddVertex(c.c, Color::White()));
        TriangleBatch batch;
        batch.AddMesh(mesh, view.worldToView, view, Color::White());
        EXPECT_EQ(batch.TriangleCount() > 0, c.drawn) << c.what;
        // Projected corners of a triangle that crossed behind the camera would fly to huge or
        // mirrored coordinates; cut ones stay within a couple of screens of the picture.
        for (const ScreenVertex& v : batch.vertices) {
            EXPECT_GE(v.x, -kWidth) << c.what;
            EXPECT_LE(v.x, 2 * kWidth) << c.what;
            EXPECT_GE(v.y, -kHeight) << c.what;
            EXPECT_LE(v.y, 2 * kHeight) << c.what;
        }
    }
}

}  // namespace
