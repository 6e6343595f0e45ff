#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

struct ChainCollider2DDef : Collider2DDef {
    // The chain's points in metres, in the collider's space; none until given.
    std::vector<Vec2> points;
    // The last point joins the first.
    bool loop = false;
};

// Ground: a smooth one-sided chain, open or a loop. An open chain is solid on the left of its
// direction, so ground listed left to right is solid on top and can be driven onto from below;
// a loop is solid outside whatever its winding.
class ChainCollider2D : public Collider2D {
public:
    ChainCollider2D() = default;
    explicit ChainCollider2D(const ChainCollider2DDef& def);
    void Configure(const ChainCollider2DDef& def);

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    const char* typeName() const override { return "ChainCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    std::vector<Vec2> points_;
    bool loop_ = ChainCollider2DDef{}.loop;
};

}  // namespace engine
