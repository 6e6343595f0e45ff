#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/PaintedFrame.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::TriangleBatch;

namespace {

const Color kRed = Color::Bytes(200, 30, 30);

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
    for (const Change& c : changes) {
        TriangleBatch changed = Picture(label);
        c.apply(changed);
        EXPECT_FALSE(frame.Same(changed, Color::Black(), 64, 48)) << c.what;
    }
    EXPECT_FALSE(frame.Same(painted, kRed, 64, 48)) << "another clear colour";
    EXPECT_FALSE(frame.Same(painted, Color::Black(), 64, 50)) << "another size";

    label->SetImage(engine::Image(3, 3));
    EXPECT_FALSE(frame.Same(painted, Color::Black(), 64, 48)) << "the texture's pixels were replaced";
    frame.Remember(painted, Color::Black(), 64, 48);
    EXPECT_TRUE(frame.Same(painted, Color::Black(), 64, 48));
}

}  // namespace
