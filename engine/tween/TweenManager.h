#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Fadeable;

enum class RotateMode {
    Fast,           // the shortest way to the target rotation
    FastBeyond360,  // the euler angles themselves, so -3600 on z spins ten turns
};

// What a tween drives and how far along it is. Lives in the manager; game code sees Tween handles.
struct TweenState {
    enum class Kind { Move, Scale, Rotate, Jump, Path, Fade, Float, Int };

    std::uint32_t generation = 1;
    bool inUse = false;

    Kind kind = Kind::Float;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool relative = false;
    bool local = false;  // Move and Rotate: local rather than world values
    int axis = -1;       // Move: 0 x only, 1 y only, -1 every axis
    float delay = 0;
    float duration = 0;
    float elapsed = 0;
    float timeScale = 1;

    // The tween dies with this token; null for a To without an owner.
    std::shared_ptr<LifeToken> life;
    GameObject* object = nullptr;
    Fadeable* fadeable = nullptr;

    Vec3 from{}, to{};
    Quat fromRotation{}, toRotation{};
    RotateMode rotateMode = RotateMode::Fast;
    float jumpPower = 0;
    int numJumps = 1;

    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    std::function<void()> onComplete;

    // Path: the way points after a slot for the start position, and the curve built at start.
    std::vector<Vec3> pathPoints;
    PathType pathType = PathType::CatmullRom;
    bool orientToPath = false;
    float lookAhead = 0;
    CatmullRomPath path;
};

// Owns and advances every tween. The engine calls Update once a frame, after routines.
// Tweens may be made, killed or completed from inside tween callbacks and setters: storage never
// moves, and a tween that goes away during an update keeps its slot until the update ends.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float scaledDeltaTime, float unscaledDeltaTime);
    // complete = true sets every end value and runs the callbacks; false leaves values and runs none.
    void KillAll(bool complete = false);
    // Kills (without completing) the tweens bound to the object: those on its transform, and any
    // To or ToInt given its token as owner.
    void Kill(const GameObject& object);
    int ActiveCount() const { return activeCount_; }

    // Cleared when the manager goes, so handles outliving the engine stay harmless.
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    friend class Tween;
    friend class Tweens;
    friend struct TweenFactory;

    using Id = std::uint64_t;
    static std::uint32_t SlotOf(Id id) { return static_cast<std::uint32_t>(id & 0xffffffffu); }
    Id IdOf(std::uint32_t slot) const { return (static_cast<Id>(slots_[slot].generation) << 32) | slot; }

    // A fresh tween of that kind; it advances from the next Update.
    Tween Create(TweenState::Kind kind, float duration, TweenState*& state);
    TweenState* Find(Id id);
    void Step(std::uint32_t slot, float scaledDeltaTime, float unscaledDeltaTime);
    void Begin(TweenState& state);
    void Apply(TweenState& state, float progress);
    // Sets the end value (if the target lives) and runs the callback if asked.
    void Finish(std::uint32_t slot, bool runCallback);
    void Remove(std::uint32_t slot);
    void Release(std::uint32_t slot);
    void EnterBusy() { ++busy_; }
    void LeaveBusy();
    void Compact();

    std::deque<TweenState> slots_;  // a deque so a state never moves while its callback runs
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingRelease_;  // removed during an update; freed after it
    std::vector<Id> order_;                      // creation order; stale ids dropped after updates
    int activeCount_ = 0;
    int busy_ = 0;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace engine
