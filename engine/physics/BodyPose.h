#pragma once

#include "engine/core/Math.h"

class b2Body;
struct b2Rot;

namespace engine {

class Transform;

// Ties a Box2D body to its object's transform: notices when code moved the transform, and writes
// the simulated pose back (x, y and z rotation; z and any tilt are kept).
class BodyPose {
public:
    // Remembers the transform and body as they are now, so neither counts as moved.
    void Capture(const Transform& t, const b2Body& body);
    // True when the transform no longer holds what we last left in it; gives its 2D pose then,
    // with the angle unwrapped to the body's nearest turn. Remembers it as seen.
    bool TakeTransformMove(const Transform& t, const b2Body& body, Vec2& position, float& angleRad);
    enum class Follow { None, Teleported, Travelling };
    // Takes on a move of the transform by code. A dynamic body, or one placed once, teleports; a
    // static or kinematic body that keeps moving (again within a few steps) travels there with a velocity for
    // this step (a static one turns kinematic for it), so that it pushes what it meets.
    Follow FollowTransform(const Transform& t, b2Body& body, float dt, bool mayTravel);
    // True when something other than these writes moved the transform since the last one.
    bool TransformMoved(const Transform& t) const;
    // Writes the body's pose if it, or the transform, changed since the last write.
    void WriteBack(Transform& t, const b2Body& body);
    // Writes a given pose (an interpolated one) and remembers it as ours.
    void Write(Transform& t, Vec2 position, float angleRad);

    // Pose of a transform in 2D.
    static Vec2 PositionOf(const Transform& t);
    static float AngleOf(const Transform& t);  // radians

private:
    void Write(Transform& t, Vec2 position, float angleRad, const b2Rot* rot);

    Vec3 writtenPosition_{};
    Quat writtenRotation_{};
    Vec2 bodyPosition_{};
    float bodyAngle_ = 0;
    int quietSteps_ = 1 << 20;  // steps since code last moved the transform
};

}  // namespace engine
