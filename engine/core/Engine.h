#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Haptics.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/render/Screen.h"

namespace engine {

class TweenManager;
class KeyValueStore;
class InputState;
class ResourceRegistry;
struct LogState;
class AudioBackend;

// A loaded scene. Objects belong to the active scene or to the persistent one that survives loads.
class Scene {
public:
    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }
    // The sky material of the scene, by resource name ("" for none).
    const std::string& skybox() const { return skybox_; }
    void SetSkybox(std::string name) { skybox_ = std::move(name); }

private:
    friend class Engine;
    std::string name_;
    bool persistent_ = false;
    std::string skybox_;
};

struct EngineSettings {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 5;
    std::uint64_t seed = 1;
};

// Owns the objects and everything else a run has (clocks, random source, tweens, input, screen
// size, resources, layer names, log sinks, haptics, the audio output and its systems), and drives
// the frame in its fixed order: input; fixed steps (FixedUpdate, physics, contacts); Start and
// Update; delayed calls, routines and tweens; LateUpdate; render; deferred destroys and a
// requested scene load. A new engine is a clean world: it runs every registered static reset
// (StaticResets.h) when it is built, and again when it ends. One engine is current at a time (the
// last one made that still lives); the static views (Time, Random, Screen, Resources, Layers, Log,
// Haptics, GameObject::Find ...) use it.
//
// Its own systems are made with it, in this order: the interface's pointer dispatch (input), the
// physics world (fixed step, before update, destroy), the render lists (cameras and drawables) and
// the font faces. A render system joins when there is a picture to draw (AddSystem<RenderSystem>).
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    void RunFrame(float unscaledDeltaTime);

    TimeState& time() { return time_; }
    // Game seconds the fixed clock is behind game time, below one step.
    double fixedLag() const { return fixedAccumulator_; }
    RandomSource& random() { return random_; }
    TweenManager& tweens() { return *tweens_; }
    InputState& input() { return *input_; }
    const EngineSettings& settings() const { return settings_; }

    // Systems by type; see SystemRegistry.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        return systems_.Add<T>(*this, std::forward<Args>(args)...);
    }
    template <typename T>
    T* FindSystem() const {
        return systems_.Find<T>();
    }
    // One of the engine's own systems, or one added before: throws std::logic_error when missing.
    template <typename T>
    T& System() const {
        if (T* system = systems_.Find<T>()) return *system;
        throw std::logic_error("the engine has no such system");
    }
    template <typename T>
    void RemoveSystem() {
        systems_.Remove<T>();
    }

    // Per-run state behind the static views.
    ScreenSize& screen() { return screen_; }
    ResourceRegistry& resources() { return *resources_; }
    LayerNames& layers() { return layers_; }
    const std::shared_ptr<LogState>& log() const { return log_; }
    Haptics::Backend& haptics() { return haptics_; }
    // The backend AudioSources play on: the installed one, else a silent one of the engine's own.
    AudioBackend& audio() { return audio_ ? *audio_ : *silentAudio_; }
    // Not owned; it must outlive every source that played on it. nullptr goes back to silence.
    // Returns the previous one.
    AudioBackend* UseAudio(AudioBackend* backend);

    // The saved progress used by Prefs; not owned. Without one, an in-memory store serves.
    void SetStore(KeyValueStore* store) { store_ = store; }
    KeyValueStore& store();

    // Scenes. LoadScene takes effect at the end of the frame; LoadSceneNow at once (start-up).
    void LoadScene(std::string name);
    void LoadSceneNow(std::string_view name);
    Scene* activeScene() const { return activeScene_.get(); }
    Scene& persistentScene() { return *persistentScene_; }

    // The platform went to the background (paused) or came back: the audio output is suspended
    // meanwhile, and every awake component hears of it. Platforms may report a state twice; the
    // hooks take that.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // Creation batching: objects made between Begin and End wake together when the outermost
    // batch ends, so a template or scene exists whole before any of its Awake hooks run.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // Every live object in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(std::string_view name) const;

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive) const {
        std::vector<T*> out;
        for (auto& object : objects_) {
            if (object->destroyed_ || (!includeInactive && !object->activeInHierarchy_)) continue;
            for (auto& c : object->components_) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
            }
        }
        return out;
    }

    // Scheduler entry points used by Component.
    void ScheduleInvoke(Component& owner, std::string name, float delay, float repeat, std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    void StopRoutines(const GameObject& object);
    // Called from a routine's await: stamps the wait with its deadline.
    void BeginWait(RoutineWait& wait) const;
    void StartChildRoutine(Routine::Handle parent, Routine child);

private:
    friend class GameObject;
    friend class Component;

    struct Invocation {
        Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        std::string name;
        double due;
        float repeat;  // <= 0: once
        std::uint64_t order;
        std::int64_t lastFrame;  // a repeating call fires at most once a frame
        std::function<void()> call;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        const GameObject* object;
        std::shared_ptr<LifeToken> ownerToken;
        Routine::Handle handle;
        RoutineId parent = 0;
        RoutineId child = 0;
        bool finished = false;
    };

    GameObject& CreateObject(std::string name, Transform* parent);
    void Register(Component& component);
    void Wake(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void PerformSceneLoad(std::string_view name);
    void RunStarts();
    void RunInvocations();
    void RunRoutines();
    // Runs one hook; an exception is logged with where it came from and the frame goes on.
    template <typename Hook>
    void Call(Component& component, const char* hookName, Hook hook) {
        try {
            hook();
        } catch (const std::exception& e) {
            ReportHookFailure(component, hookName, e.what());
        } catch (...) {
            ReportHookFailure(component, hookName, "unknown exception");
        }
    }
    void ReportHookFailure(const Component& component, const char* hookName, const char* what) const;
    void ResumeRoutine(RoutineEntry& entry);
    bool WaitSatisfied(const RoutineEntry& entry) const;
    void FinishRoutine(RoutineEntry& entry);
    RoutineEntry* FindRoutine(RoutineId id);
    void CompactRegistry();
    void ForgetRegistrySlot(Component& component);
    // The first registry slot in [from, end) whose flags under `mask` are `want`; end for none.
    size_t NextSlot(size_t from, size_t end, std::uint8_t mask, std::uint8_t want) const;

    EngineSettings settings_;
    TimeState time_;
    RandomSource random_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<InputState> input_;
    ScreenSize screen_;
    std::unique_ptr<ResourceRegistry> resources_;
    LayerNames layers_;
    std::shared_ptr<LogState> log_;
    Haptics::Backend haptics_;
    AudioBackend* audio_ = nullptr;
    std::unique_ptr<AudioBackend> silentAudio_;
    SystemRegistry systems_;
    KeyValueStore* store_ = nullptr;
    std::unique_ptr<KeyValueStore> memoryStore_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> registry_;  // every live component, in creation order; nulls compacted
    // Beside each registry slot, what its component is known to need: the frame's loops skip
    // thousands of idle components without touching them (a cache miss each).
    enum RegistryFlag : std::uint8_t {
        kStarted = 1,
        kNoFixedUpdate = 2,
        kNoUpdate = 4,
        kNoLateUpdate = 8,
        kGone = 16,
    };
    std::vector<std::uint8_t> registryFlags_;
    // The slots each per-frame pass (FixedUpdate, Update, LateUpdate) found busy when it last
    // looked. A slot only joins a pass when it starts, and slots move only when the registry is
    // compacted: both make the lists stale. Slots that leave are skipped by their flags.
    struct PassSlots {
        std::vector<std::uint32_t> slots;
        bool stale = true;
    };
    enum Pass { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };
    PassSlots passSlots_[kPassCount];
    unsigned registryEpoch_ = 0;  // counts compactions, which move slots
    void MarkPassesStale() {
        for (PassSlots& p : passSlots_) p.stale = true;
    }
    // Runs one hook on every busy slot in registry order, as far as the registry reached when the
    // pass began.
    template <typename Hook>
    void RunPass(Pass pass, std::uint8_t idleFlag, const char* hookName, bool Component::*skip, Hook hook);
    bool registryHasHoles_ = false;
    bool objectsDestroyed_ = false;  // objects_ holds destroyed objects to drop
    // Something may have become ready to start (registered, woken, enabled) since the last look.
    bool startsPending_ = true;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // freed at the end of the frame
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::string pendingSceneLoad_;
    bool sceneLoadRequested_ = false;

    int constructionDepth_ = 0;
    std::vector<GameObject*> pendingWake_;

    std::vector<Invocation> invocations_;
    std::uint64_t invocationOrder_ = 0;
    std::list<RoutineEntry> routines_;  // stable references: a routine may start others while it runs
    RoutineId nextRoutineId_ = 1;
    RoutineId runningRoutine_ = 0;

    double fixedAccumulator_ = 0;
    bool applicationPaused_ = false;
    Engine* previous_ = nullptr;
};

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
