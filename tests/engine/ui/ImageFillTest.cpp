/*
 * Checks the triangles an image builds when it is partly filled or rounded, without drawing
 * anything. A test sets the image's fields, takes a new mesh from Mesh(), and then probes single
 * points with Covers() or sums the triangles with Area(). A mesh is a snapshot, so it has to be
 * taken again after a field changes. Positions run from -50 to 50 about the box's centre, and P()
 * turns the 0..1 points of the tables into them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Whether a point of the box's own space lies in one of the mesh's triangles.
bool Covers(const UiMesh& mesh, Vec2 p) {
    // Adding 2 to i rather than subtracting it from the unsigned size keeps an empty mesh from
    // wrapping round to a huge bound. Leftover indices that make no full triangle are ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
             c = mesh.vertices[mesh.indices[i + 2]].position;
        float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
        bool hasNeg = d1 < 0 || d2 < 0 || d3<0, hasPos = d1> 0 || d2 > 0 || d3 > 0;
        // Each cross product tells on which side of an edge p lies, and mixed signs mean outside.
        // Zero counts as neither sign, so a point on an edge is covered, and the triangle's
        // winding does not matter.
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

float Area(const UiMesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
             c = mesh.vertices[mesh.indices[i + 2]].position;
        // The absolute value keeps triangles of opposite winding from cancelling out. Overlapping
        // triangles are counted twice, so the sum is the covered area just for meshes without
        // overlap.
        area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
    }
    return area;
}

class ImageFillTest : public uitest::UiTest {
protected:
    // A 100 × 100 box centred on its pivot: points are given in 0..1 across it.
    ui::Image& image = Box("Fill", {0, 0}, {100, 100});
    UiMesh Mesh() {
        UiMesh mesh;
        image.PopulateMesh(mesh);
        return mesh;
    }
    // v grows upwards, so v = 0 is the bottom edge: (0.2, 0.5) becomes (-30, 0).
    static Vec2 P(float u, float v) { return {u * 100 - 50, v * 100 - 50}; }
};

struct FillCase {
    const char* what;
    ui::Image::FillMethod method;
    // An int, because the fill methods name their origins with different sets of constants, such
    // as BottomLeft for Radial90 and Top360 for Radial360.
    int origin;
    bool clockwise;
    float amount;
    Vec2 inside;  // 0..1 across the box
    Vec2 outside;
};

using M = ui::Image::FillMethod;
const FillCase kFills[] = {
    {"horizontal from the left", M::Horizontal, ui::Image::Left, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
    {"horizontal from the right", M::Horizontal, ui::Image::Right, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
    {"vertical from the bottom", M::Vertical, ui::Image::Bottom, true, 0.3f, {0.5f, 0.2f}, {0.5f, 0.4f}},
    {"vertical from the top", M::Vertical, ui::Image::Top, true, 0.3f, {0.5f, 0.8f}, {0.5f, 0.6f}},
    {"quarter clockwise from the bottom-left corner: the upper half",
     M::Radial90,
     ui::Image::BottomLeft,
     true,
     0.5f,
     {0.2f, 0.8f},
     {0.8f, 0.2f}},
    {"quarter counter-clockwise from the bottom-left corner",
     M::Radial90,
     ui::Image::BottomLeft,
     false,
     0.5f,
     {0.8f, 0.2f},
     {0.2f, 0.8f}},
    {"quarter clockwise from the top-right corner",
     M::Radial90,
     ui::Image::TopRight,
     true,
     0.5f,
     {0.8f, 0.2f},
     {0.2f, 0.8f}},
    {"half clockwise about the bottom edge: the left first",
     M::Radial180,
     ui::Image::Bottom180,
     true,
     0.5f,
     {0.25f, 0.5f},
     {0.75f, 0.5f}},
    {"half counter-clockwise about the bottom edge",
     M::Radial180,
     ui::Image::Bottom180,
     false,
     0.5f,
     {0.75f, 0.5f},
     {0.25f, 0.5f}},
    {"half clockwise about the left edge: the top first",
     M::Radial180,
     ui::Image::Left180,
     true,
     0.5f,
     {0.5f, 0.75f},
     {0.5f, 0.25f}},
    {"full clockwise from the top: the top-right quarter",
     M::Radial360,
     ui::Image::Top360,
     true,
     0.25f,
     {0.75f, 0.75f},
     {0.25f, 0.75f}},
    {"full counter-clockwise from the top: the top-left quarter",
     M::Radial360,
     ui::Image::Top360,
     false,
     0.25f,
     {0.25f, 0.75f},
     {0.75f, 0.75f}},
    {"full clockwise from the bottom, past the top",
     M::Radial360,
     ui::Image::Bottom360,
     true,
     0.6f,
     {0.6f, 0.9f},
     {0.9f, 0.6f}},
    {"full clockwise from the right", M::Radial360, ui::Image::Right360, true, 0.25f, {0.75f, 0.25f}, {0.75f, 0.75f}},
};

TEST_F(ImageFillTest, EachMethodFillsFromItsOriginInItsDirection) {
    image.type = ui::Image::Type::Filled;
    for (const FillCase& c : kFills) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        UiMesh mesh = Mesh();
        EXPECT_TRUE(Covers(mesh, P(c.inside.x, c.inside.y))) << c.what;
        EXPECT_FALSE(Covers(mesh, P(c.outside.x, c.outside.y))) << c.what;
    }
}

TEST_F(ImageFillTest, TheFilledAreaOfARoundClockGrowsWithTheAmount) {
    image.type = ui::Image::Type::Filled;
    image.shape = ui::Image::Shape::Ellipse;
    image.fillMethod = M::Radial360;
    // Taken before any amount is set, so it relies on a new image being completely filled.
    // Dividing by this measured area instead of the ideal circle's cancels what the straight-edged
    // outline loses.
    const float full = Area(Mesh());
    ASSERT_GT(full, 7700);  // close to the circle's 7854
    for (float amount : {0.1f, 0.37f, 0.5f, 0.9f}) {
        image.SetFillAmount(amount);
        EXPECT_NEAR(Area(Mesh()) / full, amount, 0.01f) << amount;
    }
}

TEST_F(ImageFillTest, TheAmountIsClampedAndTheEndsDrawAllOrNothing) {
    image.type = ui::Image::Type::Filled;
    image.SetFillAmount(-0.5f);
    EXPECT_EQ(image.fillAmount(), 0);
    EXPECT_TRUE(Mesh().indices.empty());
    image.SetFillAmount(3);
    EXPECT_EQ(image.fillAmount(), 1);
    EXPECT_NEAR(Area(Mesh()), 100 * 100, 1);
}

TEST_F(ImageFillTest, RoundedCornersCutTheCornerButKeepTheEdges) {
    image.shape = ui::Image::Shape::RoundedRectangle;
    image.cornerRadius = 20;
    UiMesh mesh = Mesh();
    // This point is (-48, -48), and the corner's arc is centred on (-30, -30). The distance is
    // about 25.5, more than the radius of 20, so it is cut away. The next two points lie 1 unit
    // inside the middle of an edge.
    EXPECT_FALSE(Covers(mesh, P(0.02f, 0.02f)));
    EXPECT_TRUE(Covers(mesh, P(0.5f, 0.01f)));
    EXPECT_TRUE(Covers(mesh, P(0.01f, 0.5f)));
    // The vertices carry the colour, and texture coordinates run 0..1 with v down.
    image.color = Color(1, 0, 0, 0.5f);
    // The colour is stored in the vertices when the mesh is built, so the earlier mesh would not
    // show the change.
    mesh = Mesh();
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_EQ(v.color, Color(1, 0, 0, 0.5f));
        EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-4f);
        EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 50) / 100, 1e-4f);
    }
}

}  // namespace
