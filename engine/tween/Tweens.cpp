/*
 * Builds tweens on the current engine's manager. Each factory asks the manager for a fresh state
 * of one kind, then writes the target, the end value and the token that bounds the tween's life
 * straight into that state. No start value is read here, so a factory call leaves the target
 * untouched. The caller gets a Tween handle while the state stays in the manager.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

using Kind = TweenState::Kind;

// Looked up on every call and not cached, so a tween lands on whichever engine is current when its
// factory runs.
TweenManager& Manager() { return Engine::Current().tweens(); }

}  // namespace

// Shared set-up of the factories below; a friend of the manager so it may fill in the state.
struct TweenFactory {
    // Create points s at the new state, so callers may leave s unset before this call but must not
    // use it until it returns. The object is kept as a raw pointer; the token taken from the same
    // object is what bounds its use.
    static Tween OnTransform(Transform& target, Kind kind, float duration, TweenState*& s) {
        Tween tween = Manager().Create(kind, duration, s);
        GameObject& object = target.gameObject();
        s->object = &object;
        s->life = object.Token();
        return tween;
    }

    // The single-axis callers put 0 in the components they don't drive: MoveX to 5 passes {5, 0,
    // 0} with axis 0. Only axis tells those zeros from a real target, so the two must be set
    // together.
    static Tween MoveAxis(Transform& target, Vec3 to, float duration, bool local, int axis) {
        TweenState* s;
        Tween tween = OnTransform(target, Kind::Move, duration, s);
        s->to = to;
        s->local = local;
        s->axis = axis;
        return tween;
    }

    // The angles stay as Euler values in the state because a quaternion cannot hold whole turns:
    // -3600 degrees on z would become no rotation at all, and FastBeyond360 would have nothing to
    // spin through.
    static Tween Rotation(Transform& target, Vec3 eulerTo, float duration, RotateMode mode, bool local) {
        TweenState* s;
        Tween tween = OnTransform(target, Kind::Rotate, duration, s);
        s->to = eulerTo;
        s->rotateMode = mode;
        s->local = local;
        return tween;
    }
};

Tween Tweens::Move(Transform& target, Vec3 to, float duration) {
    return TweenFactory::MoveAxis(target, to, duration, false, -1);
}
Tween Tweens::MoveX(Transform& target, float to, float duration) {
    return TweenFactory::MoveAxis(target, {to, 0, 0}, duration, false, 0);
}
Tween Tweens::MoveY(Transform& target, float to, float duration) {
    return TweenFactory::MoveAxis(target, {0, to, 0}, duration, false, 1);
}
Tween Tweens::LocalMove(Transform& target, Vec3 to, float duration) {
    return TweenFactory::MoveAxis(target, to, duration, true, -1);
}
Tween Tweens::LocalMoveX(Transform& target, float to, float duration) {
    return TweenFactory::MoveAxis(target, {to, 0, 0}, duration, true, 0);
}
Tween Tweens::LocalMoveY(Transform& target, float to, float duration) {
    return TweenFactory::MoveAxis(target, {0, to, 0}, duration, true, 1);
}

Tween Tweens::Scale(Transform& target, Vec3 to, float duration) {
    TweenState* s;
    Tween tween = TweenFactory::OnTransform(target, Kind::Scale, duration, s);
    s->to = to;
    return tween;
}

Tween Tweens::Rotate(Transform& target, Vec3 eulerTo, float duration, RotateMode mode) {
    return TweenFactory::Rotation(target, eulerTo, duration, mode, false);
}
Tween Tweens::LocalRotate(Transform& target, Vec3 eulerTo, float duration, RotateMode mode) {
    return TweenFactory::Rotation(target, eulerTo, duration, mode, true);
}

Tween Tweens::Jump(Transform& target, Vec3 endPosition, float jumpPower, int numJumps, float duration) {
    TweenState* s;
    Tween tween = TweenFactory::OnTransform(target, Kind::Jump, duration, s);
    s->to = endPosition;
    s->jumpPower = jumpPower;
    // A count of 0 or less becomes one jump.
    s->numJumps = std::max(1, numJumps);
    return tween;
}

Tween Tweens::Path(Transform& target, std::vector<Vec3> wayPoints, float duration, PathType type) {
    TweenState* s;
    Tween tween = TweenFactory::OnTransform(target, Kind::Path, duration, s);
    // Replaces the state's OutQuad default, which would slow the target towards the end of the
    // path.
    s->ease = Ease::Linear;
    s->pathType = type;
    // The slot must come first: two way points give three entries, with the start at index 0.
    s->pathPoints.push_back({});  // the start, filled in when the tween starts
    s->pathPoints.insert(s->pathPoints.end(), wayPoints.begin(), wayPoints.end());
    return tween;
}

Tween Tweens::Fade(Fadeable& target, float toAlpha, float duration) {
    TweenState* s;
    Tween tween = Manager().Create(Kind::Fade, duration, s);
    s->fadeable = &target;
    s->life = target.FadeToken();
    // Kinds that animate a single number keep it in to.x.
    s->to.x = toAlpha;
    return tween;
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                 const std::shared_ptr<LifeToken>& owner) {
    TweenState* s;
    Tween tween = Manager().Create(Kind::Float, duration, s);
    s->getFloat = std::move(getter);
    s->setFloat = std::move(setter);
    s->to.x = to;
    // With a null owner no token ends the tween, so whatever the getter and setter capture must
    // stay valid until it completes or is killed.
    s->life = owner;
    return tween;
}

Tween Tweens::ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float duration,
                    const std::shared_ptr<LifeToken>& owner) {
    TweenState* s;
    Tween tween = Manager().Create(Kind::Int, duration, s);
    s->getInt = std::move(getter);
    s->setInt = std::move(setter);
    // The int shares the float slot of the other kinds, which holds whole numbers exactly up to
    // 16,777,216.
    s->to.x = static_cast<float>(to);
    s->life = owner;
    return tween;
}

void Tweens::KillAll(bool complete) { Manager().KillAll(complete); }
void Tweens::Kill(GameObject& object) { Manager().Kill(object); }

}  // namespace engine
