#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// The points of the frame where systems run, in the order the frame reaches them.
enum class FramePhase : std::uint8_t {
    Input,         // right after the frame's input is applied: the interface dispatches pointer events
    FixedStep,     // after every FixedUpdate of a step: advance the simulation, then deliver its contacts
    BeforeUpdate,  // before Start and Update: publish smoothed poses for this frame
    Render,        // after LateUpdate
    Destroy,       // while an object is destroyed: let go of what the system holds of it
};
inline constexpr std::size_t kFramePhaseCount = 5;

// A set of phases, bit i for FramePhase i.
using FramePhases = std::uint8_t;
constexpr FramePhases PhaseBit(FramePhase phase) {
    return static_cast<FramePhases>(1u << static_cast<unsigned>(phase));
}
template <typename... Phases>
constexpr FramePhases PhasesOf(Phases... phases) {
    return static_cast<FramePhases>((FramePhases{0} | ... | PhaseBit(phases)));
}

// A subsystem the engine owns and drives at the phases it names in `kPhases` (a system may name
// none and only keep per-run state). The hook of each named phase is called; the others never are.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Input() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void BeforeUpdate() {}
    virtual void Render() {}
    virtual void OnDestroyObject(GameObject& /*object*/) {}
};

// The engine's systems by type, at most one of each. They are made in the order added, run in that
// order within each phase, and destroyed in the reverse order.
class SystemRegistry {
public:
    SystemRegistry() = default;
    ~SystemRegistry() { Clear(); }
    SystemRegistry(const SystemRegistry&) = delete;
    SystemRegistry& operator=(const SystemRegistry&) = delete;

    // Makes T from (engine, args...) when it takes an engine, else from (args...).
    template <typename T, typename... Args>
    T& Add(Engine& engine, Args&&... args) {
        static_assert(std::is_base_of_v<FrameSystem, T>);
        if (Find<T>()) throw std::logic_error("the engine already has this system");
        std::unique_ptr<T> system;
        if constexpr (std::is_constructible_v<T, Engine&, Args...>) {
            system = std::make_unique<T>(engine, std::forward<Args>(args)...);
        } else {
            system = std::make_unique<T>(std::forward<Args>(args)...);
        }
        T& ref = *system;
        Insert(TypeKey<T>(), std::move(system), T::kPhases);
        return ref;
    }

    template <typename T>
    T* Find() const {
        for (const Entry& e : entries_) {
            if (e.type == TypeKey<T>()) return static_cast<T*>(e.system.get());
        }
        return nullptr;
    }

    // Destroys the T, if there is one.
    template <typename T>
    void Remove() {
        Erase(TypeKey<T>());
    }

    // The systems that run at that phase, in order.
    const std::vector<FrameSystem*>& At(FramePhase phase) const { return byPhase_[static_cast<size_t>(phase)]; }

    // Destroys every system, the last added first.
    void Clear();

private:
    using Key = const void*;
    // One address per type, with no state to set up or tear down.
    template <typename T>
    static Key TypeKey() {
        static constexpr char kTag = 0;
        return &kTag;
    }

    struct Entry {
        Key type;
        std::unique_ptr<FrameSystem> system;
        FramePhases phases;
    };
    void Insert(Key type, std::unique_ptr<FrameSystem> system, FramePhases phases);
    void Erase(Key type);
    void Rebuild();

    std::vector<Entry> entries_;
    std::array<std::vector<FrameSystem*>, kFramePhaseCount> byPhase_;
};

}  // namespace engine
