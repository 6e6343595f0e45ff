#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace services {

using QmTimerCallback = std::function<void()>;

// One registered timer.
struct TimerComponent {
    int tag = 0;
    float tm = 0;    // seconds accumulated since the last run
    float life = 0;  // period, seconds
    int count = 0;   // runs left; 0 or below runs without end
    // Shared so a callback that clears its own timer does not destroy itself mid-call.
    std::shared_ptr<const QmTimerCallback> func;
    std::string lateKey;  // set for CallerLate timers
};

// The services layer's frame-driven timers. The static calls register timers; a QmTimer component
// on the object "TimerNode" (created by the first registration, kept across scene loads) advances
// them once per frame by the scaled frame time, and not while the application is in the background.
// Main thread only.
class QmTimer : public engine::Component {
public:
    static constexpr int kFirstTagBase = 1000;

    bool isBackground = false;  // true: keeps running while the application is paused

    // A timer of period `interval` seconds that runs `times` times (0 or below: for ever).
    static int SetInterval(float interval, QmTimerCallback callback, int times);
    static int SetTimeout(float delay, QmTimerCallback callback);
    // Like SetTimeout, but does nothing while the same key is already waiting from an earlier call.
    static void CallerLate(float delay, std::string key, QmTimerCallback callback);
    // The same with the key "this method on this object"; a component that is gone is skipped.
    template <typename T>
    static void CallerLate(float delay, T* object, void (T::*method)()) {
        CallerLate(delay, LateKey(object, method), Bind(object, method));
    }
    static std::optional<TimerComponent> GetTimer(int tag);
    static void ClearTimer(int tag);
    static void ClearTimers();

    static void Init();
    // The timer node, created when missing; other services pumps ride on it too.
    static engine::GameObject& Node();

    // Class-initial state; every new engine runs it.
    static void ResetStatics();

    static std::vector<TimerComponent> _components;
    static int _tagCount;
    static std::set<std::string> lateChannel;
    static bool _inited;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine Run();
    void StartPump();
    static int AddTimer(float interval, QmTimerCallback callback, int times, std::string lateKey);
    static void Walk(float frameSeconds);

    template <typename T>
    static std::string LateKey(T* object, void (T::*method)()) {
        std::string key(sizeof(T*) + sizeof(method), '\0');
        std::memcpy(key.data(), &object, sizeof(T*));
        std::memcpy(key.data() + sizeof(T*), &method, sizeof(method));
        return key;
    }
    template <typename T>
    static QmTimerCallback Bind(T* object, void (T::*method)()) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            return [target = engine::Handle<T>(object), method] {
                if (T* live = target.Get()) (live->*method)();
            };
        } else {
            return [object, method] { (object->*method)(); };
        }
    }

    engine::RoutineId routine_ = 0;
    bool paused_ = false;
    std::int64_t lastWalkFrame_ = -1;  // a restarted pump must not advance the same frame twice
    static engine::Handle<QmTimer> node_;
    // Index of the timer being run while a walk is on, so removals keep the walk in step.
    static long walkIndex_;
    static bool walking_;
};

}  // namespace services
