/*
 * Checks what lands in the pixels when batches and scenes are drawn into memory. The first test
 * hands a triangle batch straight to the renderer and reads the frame back, also through a PNG.
 * The others share a fixture in which a camera and a render system draw game objects into a 64 by
 * 64 frame, and sample a few pixels to tell which object is on top, when meshes get made, and what
 * a snapshot holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchFolder.h"

using namespace engine;

namespace {

// Allows each channel three steps of 255 for rounding; alpha is not compared. The colours below
// lie much further apart than that, so one cannot pass for another.
bool Near(Color a, Color b) {
    constexpr float kTolerance = 3 / 255.0f;
    return std::fabs(a.r - b.r) <= kTolerance && std::fabs(a.g - b.g) <= kTolerance &&
           std::fabs(a.b - b.b) <= kTolerance;
}

const Color kClear = Color::Bytes(20, 30, 40);
const Color kRed = Color::Bytes(210, 40, 30);
const Color kBlue = Color::Bytes(30, 60, 220);

TEST(OffscreenRendererTest, PaintsATriangleInItsColourAndSavesAPngOfTheFrame) {
    OffscreenRenderer renderer(64, 48);
    ASSERT_EQ(renderer.Width(), 64);
    ASSERT_EQ(renderer.Height(), 48);
    TriangleBatch batch;
    // The triangle narrows from y = 8 to its tip at y = 40. At y = 20 it spans x = 17 to 47, so
    // (32, 20) is inside, while (32, 45) lies past the tip and must stay clear.
    batch.AddTriangle(batch.AddVertex(8, 8, kRed), batch.AddVertex(56, 8, kRed), batch.AddVertex(32, 40, kRed));
    renderer.DrawFrame(batch, kClear);

    const Image& frame = renderer.LastFrame();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    EXPECT_TRUE(Near(frame.ColorAt(32, 20), kRed));
    EXPECT_TRUE(Near(frame.ColorAt(2, 2), kClear));
    EXPECT_TRUE(Near(frame.ColorAt(32, 45), kClear));

    support::ScratchFolder scratch;
    const std::filesystem::path file = scratch / "triangle.png";
    ASSERT_TRUE(renderer.SavePng(file));
    std::optional<Image> loaded = LoadPng(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 64);
    EXPECT_EQ(loaded->height, 48);
    // PNG is lossless, so the bytes must match exactly, with no tolerance.
    EXPECT_EQ(loaded->rgba, frame.rgba);
}

// Two overlapping squares in front of a camera; the colour at the centre tells which was painted last.
class PaintOrderTest : public support::EngineFixture {
protected:
    void SetUp() override {
        auto& cameraObject = GameObject::Create("Main Camera");
        // The camera looks towards positive z from -10, so a smaller z is nearer: a square at z =
        // 0 is 10 away and one at z = 3 is 13 away.
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->clear = CameraClear::SolidColor;
        camera->backgroundColor = kClear;
    }
    ShapeRenderer& Square(Color color, int order, float z) {
        auto& object = GameObject::Create("Square");
        object.transform().SetPosition({0, 0, z});
        auto& shape = object.AddComponent<ShapeRenderer>();
        shape.SetRectangle({2, 2});
        shape.color = color;
        shape.sortingOrder = order;
        return shape;
    }

    Camera* camera = nullptr;
    // Must stay declared before system, which is built from it; members are initialised in the
    // order of their declaration.
    OffscreenRenderer renderer{64, 64};
    RenderSystem system{renderer};
};

struct OrderCase {
    const char* what;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    Color onTop;
};

// In each row the red square is made first and the blue one second, which is what decides the last
// row. The table has to stay below kRed and kBlue, since globals in one file are initialised from
// top to bottom.
const OrderCase kOrders[] = {
    {"same order: the nearer is on top", 0, 0, 0, 3, kRed},
    {"same order: the nearer is on top, made later", 0, 3, 0, 0, kBlue},
    {"a higher sort order wins over depth", 1, 3, 0, 0, kRed},
    {"same order and depth: the later one", 0, 0, 0, 0, kBlue},
};

TEST_F(PaintOrderTest, SortOrderFirstThenFarToNear) {
    for (const OrderCase& c : kOrders) {
        ShapeRenderer& red = Square(kRed, c.redOrder, c.redZ);
        ShapeRenderer& blue = Square(kBlue, c.blueOrder, c.blueZ);
        system.Render();
        EXPECT_TRUE(Near(renderer.LastFrame().ColorAt(32, 32), c.onTop)) << c.what;
        EXPECT_TRUE(Near(renderer.LastFrame().ColorAt(1, 1), kClear)) << c.what;
        // Both squares go at once; left in the scene, they would be painted along with the next
        // case's pair.
        GameObject::DestroyImmediate(&red.gameObject());
        GameObject::DestroyImmediate(&blue.gameObject());
    }
}

// Art is made on the first frame that draws it, never by frames that draw nothing (a headless
// ride), and a maker shared by many renderers builds its mesh once.
TEST_F(PaintOrderTest, MeshesAreMadeByTheFirstDrawnFrameOnly) {
    int made = 0;
    // Counts through a reference, so copies of this maker held by different renderers add to the
    // same number.
    auto square = [&made] {
        ++made;
        Mesh mesh;
        mesh.AddTriangle(mesh.AddVertex({-1, -1, 0}, kRed), mesh.AddVertex({1, -1, 0}, kRed),
                         mesh.AddVertex({1, 1, 0}, kRed));
        // Corners 0 and 2 are the ends of the diagonal that both triangles share.
        mesh.AddTriangle(0, 2, mesh.AddVertex({-1, 1, 0}, kRed));
        return mesh;
    };
    // Wrapped once, outside the loop: both renderers must get copies of the same wrapped maker to
    // share its mesh. The copies stand at x = -0.5 and 0.5 and are 2 wide, so both cover the
    // centre pixel.
    const MeshRenderer::MeshMaker shared = SharedMeshMaker(square);
    for (float x : {-0.5f, 0.5f}) {
        auto& object = GameObject::Create("Copy");
        object.transform().SetPosition({x, 0, 0});
        object.AddComponent<MeshRenderer>().makeMesh = shared;
    }
    Frames(3);
    EXPECT_EQ(made, 0) << "frames that draw nothing made art";

    system.Render();
    EXPECT_EQ(made, 1) << "the shared mesh was built once per renderer";
    EXPECT_TRUE(Near(renderer.LastFrame().ColorAt(32, 32), kRed));
    system.Render();
    EXPECT_EQ(made, 1) << "a drawn mesh was built again";

    // Replacing the art forgets the old mesh and makes the new one when next drawn.
    auto& own = GameObject::Create("Own").AddComponent<MeshRenderer>();
    // This passes the plain maker, not the shared one, so drawing the new object calls it again
    // and the count goes from 1 to 2.
    own.MakeWhenDrawn(square);
    EXPECT_EQ(own.mesh, nullptr);
    system.Render();
    EXPECT_EQ(made, 2);
    ASSERT_NE(own.mesh, nullptr);
    own.MakeWhenDrawn(square);
    EXPECT_EQ(own.mesh, nullptr) << "the old mesh is still drawn after new art was asked for";
}

TEST_F(PaintOrderTest, SnapshotDrawsTheCameraAtItsOwnSize) {
    Square(kRed, 0, 0);
    // Four times the screen's width and height, so the centre moves to (128, 128). Render is not
    // called in this test, which is why the screen's frame must still be empty at the end.
    Image shot = system.Snapshot(*camera, 256, 256);
    ASSERT_EQ(shot.width, 256);
    ASSERT_EQ(shot.height, 256);
    EXPECT_TRUE(Near(shot.ColorAt(128, 128), kRed));
    EXPECT_TRUE(Near(shot.ColorAt(4, 4), kClear));
    // The snapshot leaves the screen's own frame alone.
    EXPECT_TRUE(renderer.LastFrame().empty());
}

}  // namespace
