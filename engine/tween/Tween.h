#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

// A handle to a running tween: an id and the manager that owns it. Copy it freely. Once the tween
// has completed or been killed (or its manager is gone) every call is a no-op and the getters
// return neutral values, so game code may keep a handle around without checking it.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Runs on unscaled time, so it still moves while the game is paused with time scale 0.
    Tween& SetUpdate(bool unscaledTime);
    // Seconds to wait before starting; only before the tween has started.
    Tween& SetDelay(float seconds);
    // This tween's own speed factor, on top of the clock it runs on; may change every frame.
    Tween& SetTimeScale(float scale);
    Tween& OnComplete(std::function<void()> callback);
    // Path tweens: turn the target so its +x axis faces along the path (a path in the xy plane
    // only changes the z angle, as in 2D). lookAhead is a fraction of the path: 0 faces the current
    // direction of travel, more faces the point that far ahead.
    Tween& SetOrientToPath(bool orient = true, float lookAhead = 0);
    // The end value is taken as an offset from the start value; only before the tween has started.
    Tween& SetRelative(bool relative = true);

    void Pause();
    void Play();
    // complete = true jumps to the end value and runs OnComplete; false leaves values where they are.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const;
    bool IsPlaying() const;
    float TimeScale() const;
    float Duration() const;
    // Seconds played since the delay ended.
    float Elapsed() const;

private:
    friend class TweenManager;
    Tween(TweenManager& manager, std::uint64_t id);
    struct TweenState* State() const;

    Handle<TweenManager> manager_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
