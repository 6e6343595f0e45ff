#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// Ground: a smooth one-sided chain, open or a loop. An open chain is solid on the left of its
// direction, so ground listed left to right is solid on top and can be driven onto from below;
// a loop is solid outside whatever its winding.
class ChainCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    const char* typeName() const override { return "ChainCollider2D"; }

protected:
    void BuildShapes(ShapeSink& sink) override;

private:
    std::vector<Vec2> points_;
    bool loop_ = false;
};

}  // namespace engine
