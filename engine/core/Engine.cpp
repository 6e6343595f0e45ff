/*
 * Drives the world frame by frame and sets the order of hooks, fixed steps, timers, routines and
 * destruction. Components sit in registry_ with a byte of flags beside each slot, and the
 * per-frame passes walk cached lists of busy slots that a start or a compaction makes stale.
 * Destroying runs the hooks and kills the life tokens first; memory is freed and registry holes
 * are closed later, in ProcessDestroyQueue, at the end of a frame or during a scene load. Delayed
 * calls and routines test their owner's token before they touch it.
 */
#include "engine/core/Engine.h"

#include <cxxabi.h>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderLists.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {
// Written on the main thread only; other threads (a log line from a worker) read it.
std::atomic<Engine*> gCurrent{nullptr};
}  // namespace

Engine::Engine(EngineSettings settings)
    : settings_(settings),
      random_(settings.seed),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<InputState>()),
      resources_(std::make_unique<ResourceRegistry>()),
      log_(std::make_shared<LogState>()),
      silentAudio_(std::make_unique<SilentAudioBackend>(SilentAudioBackend::Recording::Off)),
      activeScene_(std::make_unique<Scene>()),
      persistentScene_(std::make_unique<Scene>()) {
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    persistentScene_->name_ = "DontDestroyOnLoad";
    persistentScene_->persistent_ = true;
    // Engines nest like a stack: the destructor puts this one back, so they must end in the
    // reverse order of their making.
    previous_ = gCurrent.load(std::memory_order_relaxed);
    gCurrent.store(this, std::memory_order_release);
    AddSystem<ui::EventSystem>();
    AddSystem<PhysicsWorld>();
    AddSystem<RenderLists>();
    AddSystem<ui::FontFaces>();
    // The resets run with this engine already current, so one that uses the static views reaches
    // this world.
    RunStaticResets();
}

Engine::~Engine() {
    // Components get their disable and destroy hooks, as when a scene unloads.
    for (auto& object : objects_) {
        // Roots only, because DestroyNow goes down to the children itself.
        if (!object->destroyed_ && !object->transform_.parent()) DestroyNow(*object);
    }
    // Destroying a coroutine frame runs the destructors of its locals, which may refer to
    // components, so the frames go before the objects.
    for (auto& entry : routines_) {
        if (entry.handle) entry.handle.destroy();
    }
    routines_.clear();
    invocations_.clear();
    // The objects go while this engine is still current, then the systems they used.
    pendingWake_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    registry_.clear();
    registryFlags_.clear();
    ++registryEpoch_;
    MarkPassesStale();
    componentGraveyard_.clear();
    graveyard_.clear();
    objects_.clear();
    systems_.Clear();
    // Static state must not outlive the world it points into (it would be freed at exit, in no
    // set order, after what it refers to).
    RunStaticResets();
    gCurrent.store(previous_, std::memory_order_release);
}

Engine& Engine::Current() {
    // Pairs with the release store in the constructor: a worker that sees the pointer also sees
    // what had been written before that store.
    Engine* current = gCurrent.load(std::memory_order_acquire);
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

Engine* Engine::CurrentOrNull() { return gCurrent.load(std::memory_order_acquire); }

AudioBackend* Engine::UseAudio(AudioBackend* backend) {
    AudioBackend* previous = audio_;
    audio_ = backend;
    return previous;
}

KeyValueStore& Engine::store() {
    // An installed store wins even if the in-memory one was already made and used.
    if (store_) return *store_;
    if (!memoryStore_) memoryStore_ = KeyValueStore::OpenInMemory();
    return *memoryStore_;
}

static std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is freed by hand. On failure it gives
    // null, the mangled name serves, and free does nothing.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

void Engine::ReportHookFailure(const Component& component, const char* hookName, const char* what) const {
    Log::Error(Log::Cat(TypeName(component), " on '", component.name(), "' failed in ", hookName, ": ", what));
}

// ---- frame ----

void Engine::RunFrame(float unscaledDeltaTime) {
    // A negative step would turn the clocks back; it counts as a frame of no length, which still
    // advances frameCount and runs Update.
    unscaledDeltaTime = std::max(0.0f, unscaledDeltaTime);
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += unscaledDeltaTime;
    time_.realtimeSinceStartup += unscaledDeltaTime;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    input_->BeginFrame();
    for (FrameSystem* s : systems_.At(FramePhase::Input)) s->Input();

    // Fixed steps follow game time, so none run at time scale 0.
    fixedAccumulator_ += time_.deltaTime;
    // Read once, so a hook that changes fixedDeltaTime affects the next frame and not the steps
    // left in this one. It must be above zero, or the fmod below yields NaN.
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries about 0.01 over. With a cap
    // of 5, a frame of 0.25 runs five steps, and the 0.15 left is cut to about 0.01. The tolerance
    // counts a sum that rounding left just short of a step as a whole one, so the accumulator can
    // dip below zero by up to 1e-9.
    while (fixedAccumulator_ + 1e-9 >= step && steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.inFixedStep = true;
        time_.fixedTime += step;
        RunPass(kFixedUpdatePass, kNoFixedUpdate, "FixedUpdate", &Component::skipFixedUpdate_,
                [](Component* c) { c->FixedUpdate(); });
        for (FrameSystem* s : systems_.At(FramePhase::FixedStep)) s->FixedStep(static_cast<float>(step));
        time_.inFixedStep = false;
    }
    // Past the cap the simulation falls behind rather than spiralling.
    if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);

    for (FrameSystem* s : systems_.At(FramePhase::BeforeUpdate)) s->BeforeUpdate();
    // RunPass visits started slots only. Since starts come after the fixed steps, a component can
    // get Update in the frame it starts but FixedUpdate no earlier than the next.
    RunStarts();
    RunPass(kUpdatePass, kNoUpdate, "Update", &Component::skipUpdate_, [](Component* c) { c->Update(); });

    // Delayed calls go before routines, so a condition that a call makes true releases a waiting
    // routine in the same frame.
    RunInvocations();
    RunRoutines();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);

    RunPass(kLateUpdatePass, kNoLateUpdate, "LateUpdate", &Component::skipLateUpdate_,
            [](Component* c) { c->LateUpdate(); });

    for (FrameSystem* s : systems_.At(FramePhase::Render)) s->Render();

    ProcessDestroyQueue();
    if (sceneLoadRequested_) {
        // The flag is cleared and the name copied first, because hooks run by the load may call
        // LoadScene again. That request then stays pending for the end of the next frame.
        sceneLoadRequested_ = false;
        PerformSceneLoad(std::string(pendingSceneLoad_));
        ProcessDestroyQueue();
    }
}

template <typename Hook>
void Engine::RunPass(Pass pass, std::uint8_t idleFlag, const char* hookName, bool Component::*skip, Hook hook) {
    // A busy slot has kStarted set and the other two bits clear. For Update the mask is 1 + 4 + 16
    // = 21: flags 3 (started, no FixedUpdate) give 3 & 21 = 1 and match, flags 5 (no Update) give
    // 5 and do not.
    const std::uint8_t mask = kStarted | idleFlag | kGone;
    const size_t n = registry_.size();
    PassSlots& p = passSlots_[pass];
    if (p.stale) {
        p.slots.clear();
        for (size_t i = NextSlot(0, n, mask, kStarted); i < n; i = NextSlot(i + 1, n, mask, kStarted))
            p.slots.push_back(static_cast<std::uint32_t>(i));
        p.stale = false;
    }
    const auto runSlot = [&](size_t i) {
        Component* c = registry_[i];
        if (!c->isActiveAndEnabled()) return;
        Call(*c, hookName, [c, &hook] { hook(c); });
        // The slot is compared before c is read again, since the hook may have destroyed c or
        // loaded a scene that moved the slots. An empty default sets its skip member on the first
        // call, so an idle component costs one call per pass and is then flagged.
        if (i < registry_.size() && registry_[i] == c && c->*skip) {
            registryFlags_[i] |= idleFlag;
            p.stale = true;  // to drop it from the list at the next look
        }
    };
    const unsigned epoch = registryEpoch_;
    // By index, not by iterator: a hook may make the list stale, never rebuild it.
    for (size_t k = 0; k < p.slots.size(); ++k) {
        const size_t i = p.slots[k];
        // The list is a snapshot. A component destroyed since has a null registry entry, so its
        // flags must be tested before runSlot reads the pointer.
        if ((registryFlags_[i] & mask) != kStarted) continue;
        runSlot(i);
        if (registryEpoch_ != epoch) {
            // A hook loaded a scene at once and the slots moved: go on by the flags from here.
            const size_t end = std::min(n, registry_.size());
            for (size_t j = NextSlot(i + 1, end, mask, kStarted); j < end; j = NextSlot(j + 1, end, mask, kStarted))
                runSlot(j);
            return;
        }
    }
}

void Engine::RunStarts() {
    if (!startsPending_) return;
    // Cleared before the scan, so whatever a Start hook registers, wakes or enables asks for
    // another scan next frame.
    startsPending_ = false;
    // Wanting 0 under this mask finds live slots yet to start. The size is read again each round,
    // so a component that a Start hook creates and wakes can start in this same scan.
    for (size_t i = NextSlot(0, registry_.size(), kStarted | kGone, 0); i < registry_.size();
         i = NextSlot(i + 1, registry_.size(), kStarted | kGone, 0)) {
        Component* c = registry_[i];
        if (c->awakened_ && c->isActiveAndEnabled()) {
            // Marked before the call: a Start that throws is logged by Call and not tried again,
            // and the component still takes part in the passes.
            c->started_ = true;
            registryFlags_[i] |= kStarted;
            MarkPassesStale();
            Call(*c, "Start", [c] { c->Start(); });
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    applicationPaused_ = paused;
    // Away, the sound stops with the frames.
    audio().SetSuspended(paused);
    // Components registered by these hooks lie past n and are not told; applicationPaused()
    // already gives them the new state.
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (c && c->awakened_ && !c->destroyed_)
            Call(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

// ---- objects ----

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        // A child shares its parent's scene, so under a persistent parent it survives a scene
        // load.
        ref.scene_ = parent->gameObject().scene_;
    } else {
        ref.scene_ = activeScene_.get();
    }
    const Transform* p = ref.transform_.parent();
    ref.activeInHierarchy_ = ref.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // Inside a batch the object is only queued; EndConstruction wakes it.
    if (constructionDepth_ > 0) pendingWake_.push_back(&ref);
    return ref;
}

void Engine::Register(Component& component) {
    // The stored index lets ForgetRegistrySlot find the slot without a search. Both vectors must
    // grow together, because flags and pointers are read by the same index. The pass lists stay
    // valid here, as a slot joins them only once started.
    component.registryIndex_ = static_cast<int>(registry_.size());
    registry_.push_back(&component);
    registryFlags_.push_back(0);
    startsPending_ = true;
}

void Engine::EndConstruction() {
    if (constructionDepth_ <= 0) return;
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> batch;
    // Taken out first: an Awake hook may open and close a batch of its own, which fills and wakes
    // pendingWake_ without disturbing this walk.
    batch.swap(pendingWake_);
    for (GameObject* object : batch) Wake(*object);
}

void Engine::Wake(GameObject& object) {
    startsPending_ = true;
    // By index, because Awake may add components to this object and grow the vector. Awake and
    // OnEnable run as a pair, so the first component is enabled before the second one awakes.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (object.destroyed_ || !object.activeInHierarchy_) return;
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (!c.awakened_) {
            c.awakened_ = true;
            Call(c, "Awake", [&c] { c.Awake(); });
        }
        // Awake may have destroyed or deactivated the object, and then OnEnable must not follow.
        // The flags record what has run, so a later Wake goes on from there.
        if (object.destroyed_ || !object.activeInHierarchy_) return;
        if (c.enabled_ && !c.enableCalled_ && !c.destroyed_) {
            c.enableCalled_ = true;
            Call(c, "OnEnable", [&c] { c.OnEnable(); });
        }
    }
}

GameObject* Engine::Find(std::string_view name) const {
    // "Car/Wheel/Hub" looks for an active object named "Car", at any depth, and asks its transform
    // for "Wheel/Hub". If that fails, the search goes on with the next "Car".
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    for (auto& object : objects_) {
        if (object->destroyed_ || !object->activeInHierarchy_ || object->name_ != first) continue;
        if (slash == std::string_view::npos) return object.get();
        Transform* t = object->transform_.Find(name.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Children first, so a parent's OnDestroy still sees a consistent (empty) subtree.
    std::vector<Transform*> children = object.transform_.children_;
    // Walks a copy, since each child takes itself out of children_ when it detaches.
    for (Transform* child : children) DestroyNow(child->gameObject());

    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableCalled_ && !c.destroyed_) {
            c.enableCalled_ = false;
            Call(c, "OnDisable", [&c] { c.OnDisable(); });
        }
    }
    // A second loop, so the object's components have all been through OnDisable before the first
    // OnDestroy. A component that never awoke gets no OnDestroy.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.awakened_) Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
        c.destroyed_ = true;
        c.token_->alive = false;
        ForgetRegistrySlot(c);
    }
    for (FrameSystem* s : systems_.At(FramePhase::Destroy)) s->OnDestroyObject(object);
    // After the hooks, so that a routine started by an OnDestroy hook is stopped too.
    StopRoutines(object);
    object.transform_.DetachFromParent();
    // The object is marked, not freed, as callers may still hold it. objectsDestroyed_ makes the
    // next ProcessDestroyQueue drop it.
    object.destroyed_ = true;
    objectsDestroyed_ = true;
    object.activeInHierarchy_ = false;
    object.token_->alive = false;
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Call(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.awakened_) Call(c, "OnDestroy", [&c] { c.OnDestroy(); });
    StopRoutines(c);
    c.destroyed_ = true;
    c.token_->alive = false;
    ForgetRegistrySlot(c);
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Kept in memory until the queues are drained: if the same pointer was queued twice, the
        // destroyed_ test at the top must still be able to read it.
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::ProcessDestroyQueue() {
    // Hooks may queue further destroys, so this repeats until both queues are empty. Each queue is
    // swapped out first, and new entries go into a fresh vector.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) DestroyComponentNow(*c);
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* object : queue) DestroyNow(*object);
    }
    componentGraveyard_.clear();
    if (objectsDestroyed_) {
        objectsDestroyed_ = false;
        // Stable, because objects_ must stay in creation order.
        auto dead =
            std::stable_partition(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed_; });
        objects_.erase(dead, objects_.end());
    }
    CompactRegistry();
}

size_t Engine::NextSlot(size_t from, size_t end, std::uint8_t mask, std::uint8_t want) const {
    // Eight slots at a time: most are idle, and a word of them is skipped when none is wanted.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    constexpr std::uint64_t kLows = ~kHighs;
    // Multiplying by kOnes copies one byte into all eight, so a mask of 0x15 becomes
    // 0x1515151515151515.
    const std::uint64_t masks = kOnes * mask, wants = kOnes * want;
    const std::uint8_t* flags = registryFlags_.data();
    size_t i = from;
    for (; i + 8 <= end; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, flags + i, sizeof word);
        const std::uint64_t differs = (word & masks) ^ wants;  // a zero byte: a wanted slot
        if constexpr (std::endian::native == std::endian::little) {
            // The high bit of each byte that is zero, exactly, so the first one names the slot at once.
            const std::uint64_t zeros = ~(((differs & kLows) + kLows) | differs) & kHighs;
            // A zero byte becomes 0x7f and, inverted, leaves its high bit; a byte of 0x04 becomes
            // 0x83 and leaves none. No sum exceeds 0xfe, so nothing carries into the next byte. If
            // the third byte is the first match, the lowest set bit is 23, and 23 / 8 = 2 gives
            // slot i + 2.
            if (zeros != 0) return i + static_cast<size_t>(std::countr_zero(zeros) / 8);
        } else if (((differs - kOnes) & ~differs & kHighs) != 0) {
            // In this byte order the lowest byte is not the first slot, so the word only shows
            // that a match exists and the loop below finds it.
            break;
        }
    }
    while (i < end && (flags[i] & mask) != want) ++i;
    // With no match this is end, or from when that already lay beyond it; both stop the callers'
    // loops.
    return i;
}

void Engine::ForgetRegistrySlot(Component& c) {
    // The slot is emptied and not erased, so loops going by index keep their place. kGone replaces
    // the other flags, which rules the slot out for the passes and for the start scan.
    if (c.registryIndex_ >= 0) {
        registry_[static_cast<size_t>(c.registryIndex_)] = nullptr;
        registryFlags_[static_cast<size_t>(c.registryIndex_)] = kGone;
    }
    c.registryIndex_ = -1;
    registryHasHoles_ = true;
}

void Engine::CompactRegistry() {
    if (!registryHasHoles_) return;
    size_t out = 0;
    for (size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (!c) continue;
        // Live slots move down in order. out never passes i, so a write cannot hit a slot still to
        // be read.
        c->registryIndex_ = static_cast<int>(out);
        registryFlags_[out] = registryFlags_[i];
        registry_[out++] = c;
    }
    registry_.resize(out);
    registryFlags_.resize(out);
    registryHasHoles_ = false;
    // Tells a RunPass further up the stack that its slot numbers no longer hold.
    ++registryEpoch_;
    MarkPassesStale();
}

// ---- scenes ----

void Engine::LoadScene(std::string name) {
    // The last request in a frame wins, and an unknown name is reported when the load is carried
    // out.
    pendingSceneLoad_ = std::move(name);
    sceneLoadRequested_ = true;
}

// The old scene's objects are freed before this returns, so a hook that calls it must not touch
// its own component afterwards if that belonged to the old scene.
void Engine::LoadSceneNow(std::string_view name) {
    PerformSceneLoad(name);
    ProcessDestroyQueue();
}

void Engine::PerformSceneLoad(std::string_view name) {
    // Looked up before anything is torn down, so an unknown name leaves the current scene as it
    // was.
    const Resources::SceneBuilder* builder = Resources::FindScene(name);
    if (!builder) {
        Log::Error(Log::Cat("scene '", name, "' is not registered; staying in '", activeScene_->name_, "'"));
        return;
    }
    Scene* old = activeScene_.get();
    for (auto& object : objects_) {
        if (!object->destroyed_ && !object->transform_.parent() && object->scene_ == old) DestroyNow(*object);
    }
    for (auto& object : objects_) {
        if (!object->destroyed_ && object->scene_ == old) object->scene_ = nullptr;  // reparented strays
    }
    // The old objects are freed while their scene is still the active one, before it is replaced
    // below.
    ProcessDestroyQueue();
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::string(name);
    activeScene_ = std::move(scene);
    // Every scene starts on a whole fixed step, so its first steps fall on the same frames whatever
    // ran before it: a ride ridden again in the same run rides like the first.
    fixedAccumulator_ = 0;
    BeginConstruction();
    try {
        (*builder)();
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("building scene '", name, "' failed: ", e.what()));
    }
    // Reached after a failed build too, so the objects made up to the failure still wake.
    EndConstruction();
}

// ---- delayed calls ----

void Engine::ScheduleInvoke(Component& owner, std::string name, float delay, float repeat, std::function<void()> call) {
    // A negative delay counts as 0. Such a call is due at once and runs in this frame if
    // RunInvocations has yet to finish.
    invocations_.push_back(Invocation{&owner, owner.token_, std::move(name), time_.time + std::max(0.0f, delay), repeat,
                                      invocationOrder_++, -1, std::move(call)});
}

void Engine::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& inv : invocations_) {
        // An entry without a call is a cancelled one: RunInvocations passes over it and sweeps it
        // out at its end.
        if (inv.owner == &owner && (name.empty() || inv.name == name)) inv.call = nullptr;
    }
}

bool Engine::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        // A one-shot call no longer counts while it runs, as its entry is emptied first; a
        // repeating one still does. An empty name is no wildcard here.
        return inv.owner == &owner && inv.call && inv.ownerToken->alive && inv.name == name;
    });
}

void Engine::RunInvocations() {
    const double now = time_.time;
    for (;;) {
        // Earliest due first; ties in scheduling order.
        Invocation* next = nullptr;
        // Searched afresh each round, because a call may schedule, cancel or destroy, and a new
        // entry can move the whole vector.
        for (auto& inv : invocations_) {
            if (!inv.call || !inv.ownerToken->alive || inv.due > now || inv.lastFrame == time_.frameCount) continue;
            if (!next || inv.due < next->due || (inv.due == next->due && inv.order < next->order)) next = &inv;
        }
        if (!next) break;
        Component* owner = next->owner;
        std::function<void()> call;
        if (next->repeat > 0) {
            call = next->call;
            // Counted from the due time and not from now, so repeats do not drift: due at 1.0 with
            // a repeat of 0.5 and run at 1.2, the next is due at 1.5. After a long frame,
            // lastFrame spreads the overdue calls over the following frames, one in each.
            next->due += next->repeat;
            next->lastFrame = time_.frameCount;
        } else {
            call = std::move(next->call);
            next->call = nullptr;
        }
        // next may dangle once this runs, so the owner and the call were taken out beforehand.
        Call(*owner, "a delayed call", call);
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return !inv.call || !inv.ownerToken->alive; });
}

// ---- routines ----

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid() || owner.destroyed_ || !owner.gameObject_->activeInHierarchy()) return 0;
    RoutineEntry& entry = routines_.emplace_back();
    entry.id = nextRoutineId_++;
    entry.owner = &owner;
    entry.ownerToken = owner.token_;
    entry.object = owner.gameObject_;
    // The entry owns the coroutine frame from here on.
    entry.handle = routine.Release();
    RoutineId id = entry.id;
    // The first step may finish the routine, in which case the returned id matches nothing and
    // stopping it has no effect.
    ResumeRoutine(entry);
    return id;
}

void Engine::StartChildRoutine(Routine::Handle parent, Routine child) {
    RoutineEntry* parentEntry = nullptr;
    for (auto& e : routines_) {
        if (e.handle == parent) parentEntry = &e;
    }
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}, 0};
    if (!parentEntry) return;
    RoutineEntry& entry = routines_.emplace_back();
    entry.id = nextRoutineId_++;
    entry.owner = parentEntry->owner;
    entry.ownerToken = parentEntry->ownerToken;
    entry.object = parentEntry->object;
    entry.handle = child.Release();
    entry.parent = parentEntry->id;
    // Linked before the child's first step. If the child finished there and the link came after,
    // the parent would wait for an id that nobody clears.
    parentEntry->child = entry.id;
    ResumeRoutine(entry);
}

void Engine::BeginWait(RoutineWait& wait) const {
    switch (wait.kind) {
        case RoutineWait::Kind::GameSeconds: wait.until = time_.time + wait.seconds; break;
        case RoutineWait::Kind::RealSeconds: wait.until = time_.realtimeSinceStartup + wait.seconds; break;
        // Stores the current frame, and WaitSatisfied asks for a greater one: a wait begun in
        // frame 10 ends in frame 11.
        case RoutineWait::Kind::NextFrame: wait.until = static_cast<double>(time_.frameCount); break;
        default: break;
    }
}

void Engine::ResumeRoutine(RoutineEntry& entry) {
    // Steps nest when a routine starts another, so the outer id is put back afterwards.
    RoutineId outer = runningRoutine_;
    runningRoutine_ = entry.id;
    entry.handle.resume();
    runningRoutine_ = outer;
    if (entry.finished) {
        // Stopped from inside its own step; the frame can go now that it is suspended.
        if (entry.handle) entry.handle.destroy();
        entry.handle = {};
        return;
    }
    if (entry.handle.done()) {
        // A routine that threw is logged and then finished like one that returned, so a waiting
        // parent goes on.
        if (auto error = entry.handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                ReportHookFailure(*entry.owner, "a routine", e.what());
            } catch (...) {
                ReportHookFailure(*entry.owner, "a routine", "unknown exception");
            }
        }
        FinishRoutine(entry);
    }
}

Engine::RoutineEntry* Engine::FindRoutine(RoutineId id) {
    for (auto& e : routines_) {
        if (e.id == id && !e.finished) return &e;
    }
    return nullptr;
}

void Engine::FinishRoutine(RoutineEntry& entry) {
    if (entry.finished) return;
    // Set first, as FindRoutine skips finished entries and the child stopped below then does not
    // reach back to this one.
    entry.finished = true;
    if (entry.child) {
        if (RoutineEntry* child = FindRoutine(entry.child)) FinishRoutine(*child);
    }
    if (entry.parent) {
        if (RoutineEntry* parent = FindRoutine(entry.parent)) parent->child = 0;
    }
    // A coroutine cannot destroy the frame it is executing in; when it stops itself, ResumeRoutine
    // does that after the step.
    if (entry.id != runningRoutine_ && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void Engine::StopRoutine(RoutineId id) {
    if (RoutineEntry* e = FindRoutine(id)) FinishRoutine(*e);
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& e : routines_) {
        if (e.owner == &owner && !e.finished) FinishRoutine(e);
    }
}

void Engine::StopRoutines(const GameObject& object) {
    for (auto& e : routines_) {
        if (e.object == &object && !e.finished) FinishRoutine(e);
    }
}

bool Engine::WaitSatisfied(const RoutineEntry& entry) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return static_cast<double>(time_.frameCount) > wait.until;
        case RoutineWait::Kind::GameSeconds: return time_.time >= wait.until;
        case RoutineWait::Kind::RealSeconds: return time_.realtimeSinceStartup >= wait.until;
        // An empty condition counts as met, so the routine is not stuck.
        case RoutineWait::Kind::Until: return !wait.condition || wait.condition();
        case RoutineWait::Kind::Child: return entry.child == 0;
    }
    return true;
}

void Engine::RunRoutines() {
    for (auto& entry : routines_) {
        if (entry.finished || !entry.handle) continue;
        // The token is tested first, because the object may be freed once the owner is dead.
        if (!entry.ownerToken->alive || !entry.object->activeInHierarchy()) {
            FinishRoutine(entry);
            continue;
        }
        if (WaitSatisfied(entry)) ResumeRoutine(entry);
    }
    // While a step is on the stack, its ResumeRoutine still refers to an entry, so the list is
    // swept only when none is running.
    if (runningRoutine_ == 0) {
        routines_.remove_if([](const RoutineEntry& e) { return e.finished && !e.handle; });
    }
}

}  // namespace engine
