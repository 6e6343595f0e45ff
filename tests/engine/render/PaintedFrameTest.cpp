/*
 * Checks how a remembered frame is compared with a new one, so that painting can be skipped in
 * whole or in part. Both tests build a small two-triangle batch, hand it to Remember with a clear
 * colour and size, then alter fresh copies one detail at a time. Same must turn false at any of
 * the differences tried, and SameLeadingTriangles must count the triangles before the first one
 * that differs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/PaintedFrame.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::TriangleBatch;

namespace {

const Color kRed = Color::Bytes(200, 30, 30);

// Vertices 0 to 2 form a plain triangle and 3 to 5 a textured one. The tests count on this layout:
// vertices[4] belongs to the second triangle, and spans.back() is the span that carries the
// texture.
TriangleBatch Picture(const engine::TexturePtr& texture) {
    TriangleBatch batch;
    batch.AddTriangle(batch.AddVertex(0, 0, kRed), batch.AddVertex(10, 0, kRed), batch.AddVertex(0, 10, kRed));
    batch.UseTexture(texture);
    batch.AddTriangle(batch.AddVertex(5, 5, kRed, 0, 0), batch.AddVertex(9, 5, kRed, 1, 0),
                      batch.AddVertex(5, 9, kRed, 0, 1));
    return batch;
}

// A frame shown again instead of painted must be the very same picture: any change to what it is
// made of paints it anew.
TEST(PaintedFrameTest, OnlyTheSamePictureCountsAsTheSame) {
    auto label = std::make_shared<engine::Texture>(engine::Image(2, 2));
    const TriangleBatch painted = Picture(label);
    engine::PaintedFrame frame;
    EXPECT_FALSE(frame.Same(painted, kRed, 64, 48)) << "nothing painted yet";
    frame.Remember(painted, Color::Black(), 64, 48);
    // The batch is built afresh, so equality has to come from its contents and not from being the
    // same object.
    EXPECT_TRUE(frame.Same(Picture(label), Color::Black(), 64, 48));

    struct Change {
        const char* what;
        std::function<void(TriangleBatch&)> apply;
    };
    const Change changes[] = {
        {"a vertex moved", [](TriangleBatch& b) { b.vertices[1].x += 0.25f; }},
        {"a colour changed", [](TriangleBatch& b) { b.vertices[0].g = 31; }},
        {"texture coordinates changed", [](TriangleBatch& b) { b.vertices[4].u = 0.5f; }},
        {"triangles in another order", [](TriangleBatch& b) { std::swap(b.indices[0], b.indices[1]); }},
        {"one more triangle", [](TriangleBatch& b) { b.AddTriangle(0, 1, 2); }},
        {"another texture",
         [](TriangleBatch& b) { b.spans.back().texture = std::make_shared<engine::Texture>(engine::Image(2, 2)); }},
        {"plain colour instead", [](TriangleBatch& b) { b.spans.back().texture = nullptr; }},
    };
    // Each change starts from a new picture, so one edit cannot hide behind another. Some would be
    // hard to see, such as green going from 30 to 31, or two corners swapped in a triangle that
    // covers the same area, yet they must count as different.
    for (const Change& c : changes) {
        TriangleBatch changed = Picture(label);
        c.apply(changed);
        EXPECT_FALSE(frame.Same(changed, Color::Black(), 64, 48)) << c.what;
    }
    EXPECT_FALSE(frame.Same(painted, kRed, 64, 48)) << "another clear colour";
    EXPECT_FALSE(frame.Same(painted, Color::Black(), 64, 50)) << "another size";

    // The batch still points to the same texture object, so comparing pointers would miss this.
    // Remembering the frame again takes in the new pixels, after which it matches.
    label->SetImage(engine::Image(3, 3));
    EXPECT_FALSE(frame.Same(painted, Color::Black(), 64, 48)) << "the texture's pixels were replaced";
    frame.Remember(painted, Color::Black(), 64, 48);
    EXPECT_TRUE(frame.Same(painted, Color::Black(), 64, 48));
}

// A frame whose first triangles are those of the last one keeps their picture and paints only the
// rest: the count must stop at the first triangle painted any differently.
TEST(PaintedFrameTest, CountsTheLeadingTrianglesPaintedTheSame) {
    auto label = std::make_shared<engine::Texture>(engine::Image(2, 2));
    engine::PaintedFrame frame;
    EXPECT_EQ(frame.SameLeadingTriangles(Picture(label), Color::Black(), 64, 48), 0u) << "nothing painted yet";
    frame.Remember(Picture(label), Color::Black(), 64, 48);

    struct Change {
        const char* what;
        std::function<void(TriangleBatch&)> apply;
        // How many triangles from the start of the batch should count as unchanged, out of the two
        // remembered.
        size_t same;
    };
    // The count stops at the first difference: recolouring the first triangle gives 0 although the
    // second is untouched. A triangle added at the end leaves it at 2, because both remembered
    // ones still lead the batch.
    const Change changes[] = {
        {"nothing", [](TriangleBatch&) {}, 2},
        {"the second moved", [](TriangleBatch& b) { b.vertices[4].x += 0.25f; }, 1},
        {"the first recoloured", [](TriangleBatch& b) { b.vertices[2].r = 7; }, 0},
        {"the second textured otherwise",
         [](TriangleBatch& b) { b.spans.back().texture = std::make_shared<engine::Texture>(engine::Image(2, 2)); }, 1},
        {"one more after them", [](TriangleBatch& b) { b.AddTriangle(0, 1, 2); }, 2},
        {"the first's corners in another order", [](TriangleBatch& b) { std::swap(b.indices[0], b.indices[1]); }, 0},
    };
    for (const Change& c : changes) {
        TriangleBatch changed = Picture(label);
        c.apply(changed);
        EXPECT_EQ(frame.SameLeadingTriangles(changed, Color::Black(), 64, 48), c.same) << c.what;
    }
    // The clear colour and size affect the picture as a whole, so a change in either leaves
    // nothing to keep, even with both triangles the same.
    EXPECT_EQ(frame.SameLeadingTriangles(Picture(label), kRed, 64, 48), 0u) << "another clear colour";
    EXPECT_EQ(frame.SameLeadingTriangles(Picture(label), Color::Black(), 64, 50), 0u) << "another size";
    // The first triangle has no texture and still counts; the second uses the replaced pixels, so
    // the answer is 1 and not 0.
    label->SetImage(engine::Image(3, 3));
    EXPECT_EQ(frame.SameLeadingTriangles(Picture(label), Color::Black(), 64, 48), 1u)
        << "the second's texture got new pixels";
}

}  // namespace
