#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Fadeable.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class GameObject;
class Transform;

// Tweens on the current engine. Durations are seconds, angles degrees. Start values are read when
// a tween starts (after its delay), so a delayed tween picks up where an earlier one left off.
// A tween on a transform dies with its object; Fade with the fadeable; To and ToInt with owner.
class Tweens {
public:
    static Tween Move(Transform& target, Vec3 to, float duration);
    static Tween MoveX(Transform& target, float to, float duration);
    static Tween MoveY(Transform& target, float to, float duration);
    static Tween LocalMove(Transform& target, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& target, float to, float duration);
    static Tween LocalMoveY(Transform& target, float to, float duration);
    static Tween Scale(Transform& target, Vec3 to, float duration);  // local scale
    static Tween Rotate(Transform& target, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& target, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    // Eases to the end in x and z; in y follows the line to the end plus numJumps arcs jumpPower high.
    static Tween Jump(Transform& target, Vec3 endPosition, float jumpPower, int numJumps, float duration);
    // From the current world position through every way point at constant speed. Default ease Linear.
    static Tween Path(Transform& target, std::vector<Vec3> wayPoints, float duration,
                      PathType type = PathType::CatmullRom);
    static Tween Fade(Fadeable& target, float toAlpha, float duration);
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                    const std::shared_ptr<LifeToken>& owner = nullptr);
    // Writes rounded values: counters, or a pure delay with 0 -> 0 and an OnComplete.
    static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float duration,
                       const std::shared_ptr<LifeToken>& owner = nullptr);

    static void KillAll(bool complete = false);
    static void Kill(GameObject& object);
};

}  // namespace engine
