/*
 * Keeps a static list of timers and advances it from a coroutine on one component. Registering a
 * timer appends it to the list and creates the node when there is none; from then on the pump
 * walks the list at most once per frame and runs what is due. The list outlives the node, so
 * waiting timers go on once a new node is created. Callbacks may add or clear timers during a
 * walk, which is why removals also correct the walk's index.
 */
#include "services/timer/QmTimer.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"

namespace services {

std::vector<TimerComponent> QmTimer::_components;
int QmTimer::_tagCount = QmTimer::kFirstTagBase;
std::set<std::string> QmTimer::lateChannel;
bool QmTimer::_inited = false;
engine::Handle<QmTimer> QmTimer::node_;
long QmTimer::walkIndex_ = -1;
bool QmTimer::walking_ = false;

namespace {
// Only the call matters: it registers the reset during static initialisation, and the constant
// merely gives it a place to run.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&QmTimer::ResetStatics);
}  // namespace

int QmTimer::AddTimer(float interval, QmTimerCallback callback, int times, std::string lateKey) {
    TimerComponent timer;
    // Incremented before use, so the first tag after a reset is 1001.
    timer.tag = ++_tagCount;
    timer.life = interval;
    timer.count = times;
    timer.func = std::make_shared<const QmTimerCallback>(std::move(callback));
    timer.lateKey = std::move(lateKey);
    const int tag = timer.tag;
    _components.push_back(std::move(timer));
    if (!_inited || !node_) Init();
    return tag;
}

int QmTimer::SetInterval(float interval, QmTimerCallback callback, int times) {
    return AddTimer(interval, std::move(callback), times, {});
}

int QmTimer::SetTimeout(float delay, QmTimerCallback callback) { return SetInterval(delay, std::move(callback), 1); }

void QmTimer::CallerLate(float delay, std::string key, QmTimerCallback callback) {
    // The key stays in lateChannel from here until the timer runs or is cleared; calls in between
    // are dropped and do not restart the delay.
    if (lateChannel.count(key)) return;
    lateChannel.insert(key);
    AddTimer(delay, std::move(callback), 1, std::move(key));
}

// Returns a copy: changing it does not reach the list, though the callback object is shared with
// the entry.
std::optional<TimerComponent> QmTimer::GetTimer(int tag) {
    for (const TimerComponent& timer : _components) {
        if (timer.tag == tag) return timer;
    }
    return std::nullopt;
}

void QmTimer::ClearTimer(int tag) {
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_components[i].tag != tag) continue;
        // A cleared CallerLate timer frees its key, or that callback could never be scheduled again.
        if (!_components[i].lateKey.empty()) lateChannel.erase(_components[i].lateKey);
        _components.erase(_components.begin() + static_cast<long>(i));
        // Entries behind the removed one move down by one. With the walk at 3, clearing entry 1
        // sets the index to 2, and the loop's increment lands on the timer that was at 4.
        if (walking_ && static_cast<long>(i) <= walkIndex_) --walkIndex_;
        return;
    }
}

void QmTimer::ClearTimers() {
    _components.clear();
    lateChannel.clear();
    // The loop's increment brings this to 0, so timers added later in the same callback are still
    // visited.
    if (walking_) walkIndex_ = -1;
}

// Creates a node without looking for one, so callers test first: a second live node would pump the
// same list and advance the timers twice per frame.
void QmTimer::Init() {
    engine::GameObject& object = engine::GameObject::Create("TimerNode");
    node_ = &object.AddComponent<QmTimer>();
    _inited = true;
}

engine::GameObject& QmTimer::Node() {
    if (!_inited || !node_) Init();
    return node_->gameObject();
}

void QmTimer::ResetStatics() {
    _components.clear();
    _tagCount = kFirstTagBase;
    lateChannel.clear();
    _inited = false;
    node_.Reset();
    walkIndex_ = -1;
    walking_ = false;
}

void QmTimer::Awake() {
    // Kept from creation on, so a scene load in the creation frame cannot take it.
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void QmTimer::Start() {
    if (!paused_) StartPump();
}

void QmTimer::OnDestroy() {
    // A component that is no longer the current node must not detach the one that replaced it.
    if (node_.Get() == this) {
        node_.Reset();
        _inited = false;
    }
}

void QmTimer::OnApplicationPause(bool paused) {
    if (isBackground) return;
    if (paused) {
        paused_ = true;
        StopCoroutine(routine_);
        routine_ = 0;
        return;
    }
    // The frame that brings the application back carries the time it spent away.
    if (paused_) lastWalkFrame_ = engine::Time::FrameCount();
    paused_ = false;
    StartPump();
}

void QmTimer::StartPump() {
    if (routine_ != 0) return;  // a resume without a pause must not start a second pump
    routine_ = StartCoroutine(Run());
}

engine::Routine QmTimer::Run() {
    for (;;) {
        const std::int64_t frame = engine::Time::FrameCount();
        if (frame != lastWalkFrame_) {
            lastWalkFrame_ = frame;
            if (!_components.empty()) Walk(engine::Time::DeltaTime());
        }
        co_await engine::NextFrame();
    }
}

void QmTimer::Walk(float frameSeconds) {
    walking_ = true;
    // The size is read again on each pass because callbacks can change the list; a timer added by
    // a callback is visited in this same walk.
    for (walkIndex_ = 0; walkIndex_ < static_cast<long>(_components.size()); ++walkIndex_) {
        TimerComponent& timer = _components[static_cast<size_t>(walkIndex_)];
        timer.tm += frameSeconds;
        if (timer.tm < timer.life) continue;
        // The remainder carries over: with a period of 1, 0.9 plus a frame of 0.25 runs once and
        // leaves 0.15. A timer runs at most once per walk, so a long frame is caught up over the
        // following ones.
        timer.tm -= timer.life;
        const int tag = timer.tag;
        // Tag and callback are copied out because the erase below, or a callback that adds a
        // timer, can invalidate the reference.
        std::shared_ptr<const QmTimerCallback> func = timer.func;
        if (timer.count == 1) {
            // The last run removes the timer and frees its key before the call, so the callback
            // can schedule the same key again.
            if (!timer.lateKey.empty()) lateChannel.erase(timer.lateKey);
            _components.erase(_components.begin() + walkIndex_);
            --walkIndex_;
        } else if (timer.count > 1) {
            --timer.count;  // endless timers keep their count, which would otherwise wrap
        }
        // An exception is logged and goes no further, so the remaining timers still run and
        // walking_ is cleared at the end.
        try {
            if (func && *func) (*func)();
        } catch (const std::exception& e) {
            engine::Log::Error(engine::Log::Cat("[QmCommon]:timer ", tag, " failed: ", e.what()));
        } catch (...) {
            engine::Log::Error(engine::Log::Cat("[QmCommon]:timer ", tag, " failed"));
        }
    }
    walking_ = false;
    walkIndex_ = -1;
}

}  // namespace services
