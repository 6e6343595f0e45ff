#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class TweenManager;
class KeyValueStore;
class InputState;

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

// A subsystem the frame drives at fixed points: input, physics, rendering.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void PollInput() {}
    // Right after the frame's input is applied: the interface dispatches pointer events.
    virtual void AfterInput() {}
    // After every FixedUpdate of a step: advance the simulation, then deliver its contacts.
    virtual void FixedStep(float /*dt*/) {}
    // Before Start and Update: publish smoothed poses for this frame.
    virtual void BeforeUpdate() {}
    virtual void Render() {}
    virtual void OnDestroyObject(GameObject& /*object*/) {}
};

struct EngineSettings {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 5;
    std::uint64_t seed = 1;
};

// Owns the objects and drives the frame in its fixed order:
// input; fixed steps (FixedUpdate, physics, contacts); Start and Update; delayed calls, routines
// and tweens; LateUpdate; render; deferred destroys and a requested scene load.
// One engine is current at a time; the static views (Time, Random, GameObject::Find ...) use it.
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
    RandomSource& random() { return random_; }
    TweenManager& tweens() { return *tweens_; }
    InputState& input() { return *input_; }
    const EngineSettings& settings() const { return settings_; }

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // The saved progress used by Prefs; not owned. Without one, an in-memory store serves.
    void SetStore(KeyValueStore* store) { store_ = store; }
    KeyValueStore& store();

    // Scenes. LoadScene takes effect at the end of the frame; LoadSceneNow at once (start-up).
    void LoadScene(std::string name);
    void LoadSceneNow(std::string_view name);
    Scene* activeScene() const { return activeScene_.get(); }
    Scene& persistentScene() { return *persistentScene_; }

    void SetApplicationPaused(bool paused);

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

    EngineSettings settings_;
    TimeState time_;
    RandomSource random_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<InputState> input_;
    std::vector<FrameSystem*> systems_;
    KeyValueStore* store_ = nullptr;
    std::unique_ptr<KeyValueStore> memoryStore_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> registry_;  // every live component, in creation order; nulls compacted
    bool registryHasHoles_ = false;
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
    Engine* previous_ = nullptr;
};

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
