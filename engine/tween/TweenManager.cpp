#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Fadeable.h"

namespace engine {

namespace {

// Room for a busy scene before anything grows; Update itself never allocates once sized.
constexpr std::size_t kInitialCapacity = 64;

// Exact at both ends, unlike a + (b - a) * t, so a finished tween sits exactly on its target.
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a * (1 - t) + b * t; }

float& AxisOf(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A rotation whose +x axis points along dir. Motion in the xy plane turns only z, as in 2D; any z
// component yaws about y, kept within +-90 so the object does not flip over going left.
Quat FaceAlong(Vec3 dir) {
    float sideSign = dir.x < 0 ? -1.0f : 1.0f;
    float horizontal = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    float yaw = std::atan2(-dir.z * sideSign, std::fabs(dir.x)) * kRadToDeg;
    float roll = std::atan2(dir.y, horizontal * sideSign) * kRadToDeg;
    return Quat::Euler(0, yaw, roll);
}

}  // namespace

TweenManager::TweenManager() {
    free_.reserve(kInitialCapacity);
    pendingRelease_.reserve(kInitialCapacity);
    order_.reserve(kInitialCapacity);
}

TweenManager::~TweenManager() { token_->alive = false; }

Tween TweenManager::Create(TweenState::Kind kind, float duration, TweenState*& state) {
    // Outside an update no index into order_ is held, so stale ids can go before it grows.
    if (busy_ == 0 && order_.size() == order_.capacity()) Compact();

    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Grown ahead, so freeing every slot inside an update never reallocates.
        if (free_.capacity() < slots_.size()) free_.reserve(slots_.size() * 2);
        if (pendingRelease_.capacity() < slots_.size()) pendingRelease_.reserve(slots_.size() * 2);
    }
    TweenState& s = slots_[slot];
    s.inUse = true;
    s.kind = kind;
    s.duration = duration > 0 ? duration : 0.0f;
    ++activeCount_;
    Id id = IdOf(slot);
    order_.push_back(id);
    state = &s;
    return Tween(*this, id);
}

TweenState* TweenManager::Find(Id id) {
    std::uint32_t slot = SlotOf(id);
    if (slot >= slots_.size()) return nullptr;
    TweenState& s = slots_[slot];
    return s.inUse && s.generation == static_cast<std::uint32_t>(id >> 32) ? &s : nullptr;
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    // Called again from a callback it would advance the same tweens twice in one frame.
    if (busy_ > 0) return;
    EnterBusy();
    // Tweens made during this update sit past count and start with the next one.
    std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Id id = order_[i];
        if (Find(id)) Step(SlotOf(id), scaledDeltaTime, unscaledDeltaTime);
    }
    LeaveBusy();
}

void TweenManager::Step(std::uint32_t slot, float scaledDeltaTime, float unscaledDeltaTime) {
    TweenState& s = slots_[slot];
    if (s.life && !s.life->alive) {
        Remove(slot);
        return;
    }
    if (s.paused) return;

    const std::uint32_t generation = s.generation;
    float dt = (s.unscaled ? unscaledDeltaTime : scaledDeltaTime) * s.timeScale;
    if (!(dt > 0)) dt = 0;
    if (s.delay > 0) {
        s.delay -= dt;
        if (s.delay > 0) return;
        dt = -s.delay;  // what is left of this frame after the delay
        s.delay = 0;
    }
    if (!s.started) {
        Begin(s);
        // A getter may have killed its own tween.
        if (s.generation != generation) return;
    }
    s.elapsed += dt;
    if (s.elapsed >= s.duration) {
        s.elapsed = s.duration;
        Finish(slot, true);
        return;
    }
    Apply(s, EaseValue(s.ease, s.elapsed / s.duration));
}

void TweenManager::Begin(TweenState& s) {
    s.started = true;
    using Kind = TweenState::Kind;
    switch (s.kind) {
        case Kind::Move: {
            Transform& t = s.object->transform();
            s.from = s.local ? t.localPosition() : t.position();
            if (s.relative) s.to = s.from + s.to;
            break;
        }
        case Kind::Scale:
            s.from = s.object->transform().localScale();
            if (s.relative) s.to = s.from + s.to;
            break;
        case Kind::Rotate: {
            Transform& t = s.object->transform();
            s.fromRotation = s.local ? t.localRotation() : t.rotation();
            s.from = s.fromRotation.EulerAngles();
            if (s.relative) s.to = s.from + s.to;
            s.toRotation = Quat::Euler(s.to);
            break;
        }
        case Kind::Jump:
            s.from = s.object->transform().position();
            if (s.relative) s.to = s.from + s.to;
            break;
        case Kind::Path: {
            s.from = s.object->transform().position();
            // pathPoints[0] was kept free for the start so the curve begins where the target is.
            s.pathPoints[0] = s.from;
            if (s.relative) {
                for (std::size_t i = 1; i < s.pathPoints.size(); ++i) s.pathPoints[i] += s.from;
            }
            s.path.Rebuild(s.pathPoints, s.pathType);
            break;
        }
        case Kind::Fade:
            s.from.x = s.fadeable->Alpha();
            if (s.relative) s.to.x += s.from.x;
            break;
        case Kind::Float:
            s.from.x = s.getFloat ? s.getFloat() : 0.0f;
            if (s.relative) s.to.x += s.from.x;
            break;
        case Kind::Int:
            s.from.x = s.getInt ? static_cast<float>(s.getInt()) : 0.0f;
            if (s.relative) s.to.x += s.from.x;
            break;
    }
}

void TweenManager::Apply(TweenState& s, float p) {
    using Kind = TweenState::Kind;
    switch (s.kind) {
        case Kind::Move: {
            Transform& t = s.object->transform();
            Vec3 value = Mix(s.from, s.to, p);
            if (s.axis >= 0) {
                // One axis only, so a MoveX and a MoveY can run side by side.
                Vec3 current = s.local ? t.localPosition() : t.position();
                AxisOf(current, s.axis) = AxisOf(value, s.axis);
                value = current;
            }
            if (s.local) {
                t.SetLocalPosition(value);
            } else {
                t.SetPosition(value);
            }
            break;
        }
        case Kind::Scale: s.object->transform().SetLocalScale(Mix(s.from, s.to, p)); break;
        case Kind::Rotate: {
            Quat q;
            if (s.rotateMode == RotateMode::FastBeyond360) {
                q = Quat::Euler(Mix(s.from, s.to, p));
            } else {
                q = p == 1 ? s.toRotation : Quat::Slerp(s.fromRotation, s.toRotation, p);
            }
            Transform& t = s.object->transform();
            if (s.local) {
                t.SetLocalRotation(q);
            } else {
                t.SetRotation(q);
            }
            break;
        }
        case Kind::Jump: {
            Vec3 value = Mix(s.from, s.to, p);
            if (p != 1) {
                // One parabola per jump on top of the line, peaking at jumpPower mid-jump.
                float phase = p * static_cast<float>(s.numJumps);
                float f = phase - std::floor(phase);
                value.y += s.jumpPower * 4 * f * (1 - f);
            }
            s.object->transform().SetPosition(value);
            break;
        }
        case Kind::Path: {
            float t01 = std::clamp(p, 0.0f, 1.0f);
            Vec3 position = s.path.PointAt(t01);
            Transform& t = s.object->transform();
            t.SetPosition(position);
            if (s.orientToPath) {
                Vec3 dir = s.lookAhead > 0 && t01 < 1 ? s.path.PointAt(std::min(1.0f, t01 + s.lookAhead)) - position
                                                      : s.path.TangentAt(t01);
                if (dir.SqrLength() > 1e-12f) t.SetRotation(FaceAlong(dir));
            }
            break;
        }
        case Kind::Fade: s.fadeable->SetAlpha(Mix(s.from.x, s.to.x, p)); break;
        case Kind::Float:
            if (s.setFloat) s.setFloat(Mix(s.from.x, s.to.x, p));
            break;
        case Kind::Int:
            if (s.setInt) s.setInt(static_cast<int>(std::lround(Mix(s.from.x, s.to.x, p))));
            break;
    }
}

void TweenManager::Finish(std::uint32_t slot, bool runCallback) {
    EnterBusy();
    TweenState& s = slots_[slot];
    // Gone for handles before any user code runs, so a setter or callback that kills or completes
    // it again does nothing; the state itself stays put until the busy scope ends.
    Remove(slot);
    if (!s.life || s.life->alive) {
        if (!s.started) Begin(s);  // a relative end value needs the start
        Apply(s, 1);
        if (runCallback && s.onComplete) s.onComplete();
    }
    LeaveBusy();
}

void TweenManager::Remove(std::uint32_t slot) {
    TweenState& s = slots_[slot];
    if (!s.inUse) return;
    s.inUse = false;
    if (++s.generation == 0) s.generation = 1;
    --activeCount_;
    if (busy_ > 0) {
        pendingRelease_.push_back(slot);
    } else {
        Release(slot);
    }
}

void TweenManager::Release(std::uint32_t slot) {
    TweenState& s = slots_[slot];
    // Start over from defaults but keep the generation and the path storage for the next tween.
    std::uint32_t generation = s.generation;
    std::vector<Vec3> points = std::move(s.pathPoints);
    CatmullRomPath path = std::move(s.path);
    s = TweenState{};
    s.generation = generation;
    points.clear();
    s.pathPoints = std::move(points);
    s.path = std::move(path);
    free_.push_back(slot);
}

void TweenManager::LeaveBusy() {
    if (--busy_ > 0) return;
    for (std::uint32_t slot : pendingRelease_) Release(slot);
    pendingRelease_.clear();
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(order_, [this](Id id) { return Find(id) == nullptr; });
}

void TweenManager::KillAll(bool complete) {
    EnterBusy();
    std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Id id = order_[i];
        if (!Find(id)) continue;
        if (complete) {
            Finish(SlotOf(id), true);
        } else {
            Remove(SlotOf(id));
        }
    }
    LeaveBusy();
}

void TweenManager::Kill(const GameObject& object) {
    EnterBusy();
    const LifeToken* token = object.Token().get();
    for (Id id : order_) {
        if (TweenState* s = Find(id); s && s->life.get() == token) Remove(SlotOf(id));
    }
    LeaveBusy();
}

}  // namespace engine
