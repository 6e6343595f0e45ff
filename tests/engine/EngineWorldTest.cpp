/*
 * Checks that run state belongs to one engine and that an engine drives its systems in the right
 * order through frames and shutdown. StateCases lists pairs of functions that change a piece of
 * state and look for the change, and one test takes them through an outer, a nested and a
 * following engine. PhaseNotes and Noting write into one shared list, so the order of system and
 * component calls can be compared as a whole.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticResets.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::Engine;
using engine::GameObject;

// Counts across the whole process, since every engine built by any test in this program adds to
// it.
int gResets = 0;
// The variable exists only so that the registration runs during static initialisation, before the
// first test builds an engine.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset([] { ++gResets; });

// One piece of per-run state: how a run changes it, and whether it shows the change.
struct StateCase {
    const char* what;
    std::function<void()> change;
    // Looks at the engine that is current when it is called, which is why one function serves the
    // outer, inner and next engine alike.
    std::function<bool()> changed;
};

const std::vector<StateCase>& StateCases() {
    // Static, because the engine is handed its address and the check compares that address later.
    static engine::SilentAudioBackend otherSound;
    static const std::vector<StateCase> cases = {
        {"screen size", [] { engine::Screen::SetSize(640, 480); }, [] { return engine::Screen::width() == 640; }},
        {"layer names", [] { engine::Layers::Set(9, "Player"); },
         [] { return engine::Layers::NameToLayer("Player") == 9; }},
        {"templates", [] { engine::Resources::RegisterTemplate("Prefabs/Thing", [](GameObject&) {}); },
         [] { return engine::Resources::HasTemplate("Prefabs/Thing"); }},
        {"scenes", [] { engine::Resources::RegisterScene("Ride", [] {}); },
         [] { return engine::Resources::FindScene("Ride") != nullptr; }},
        {"skies",
         [] {
             engine::Resources::RegisterSky({"Sky", {}, {}, {}});
         },
         [] { return engine::Resources::FindSky("Sky") != nullptr; }},
        {"data folder", [] { engine::Resources::SetDataRoot("/elsewhere"); },
         [] { return engine::Resources::DataRoot() == "/elsewhere"; }},
        {"haptics", [] { engine::Haptics::SetBackend([](long long) {}); },
         [] { return engine::Haptics::HasBackend(); }},
        {"sound output", [] { engine::Audio::Use(&otherSound); },
         [] { return &engine::Audio::Backend() == &otherSound; }},
        {"log sinks", [] { engine::Log::AddSink([](const engine::LogRecord&) {}); },
         [] { return !Engine::Current().log()->sinks.empty(); }},
        {"cameras", [] { GameObject::Create("Main Camera").AddComponent<engine::Camera>(); },
         [] { return engine::Camera::Main() != nullptr; }},
    };
    return cases;
}

// What one engine's run changes is its own: the next engine starts without it, and an engine made
// inside another leaves the outer one's as it was.
TEST(EngineWorldTest, EveryEngineHasItsOwnRunState) {
    for (const StateCase& c : StateCases()) {
        SCOPED_TRACE(c.what);
        {
            Engine first;
            // If a new engine already showed the change, the checks below would prove nothing, so
            // the case ends here.
            ASSERT_FALSE(c.changed()) << "a new engine starts with it";
            c.change();
            ASSERT_TRUE(c.changed());
            {
                // While it lives, the static calls reach this engine. When it goes, they must
                // reach the outer one again, with its state untouched.
                Engine inner;
                EXPECT_FALSE(c.changed()) << "an engine inside another";
            }
            EXPECT_TRUE(c.changed()) << "the outer engine keeps its own";
        }
        Engine next;
        EXPECT_FALSE(c.changed()) << "the next engine";
    }
}

// A system that notes the phases it is called in.
class PhaseNotes final : public engine::FrameSystem {
public:
    // FixedStep and BeforeUpdate are overridden below but left out here on purpose: their notes
    // must not turn up, which shows that the engine goes by this list and not by the overrides.
    static constexpr engine::FramePhases kPhases =
        engine::PhasesOf(engine::FramePhase::Input, engine::FramePhase::Render, engine::FramePhase::Destroy);
    explicit PhaseNotes(std::vector<std::string>& notes) : notes_(notes) {}
    ~PhaseNotes() override { notes_.push_back("system gone"); }
    void Input() override { notes_.push_back("input"); }
    void FixedStep(float) override { notes_.push_back("fixed step"); }
    void BeforeUpdate() override { notes_.push_back("before update"); }
    void Render() override { notes_.push_back("render"); }
    void OnDestroyObject(GameObject& object) override { notes_.push_back("destroy " + object.name()); }

private:
    std::vector<std::string>& notes_;
};

// Notes its own update and destruction in the list the system uses, so the two can be put in
// order.
class Noting : public engine::Component {
public:
    explicit Noting(std::vector<std::string>& notes) : notes_(notes) {}
    void Update() override { notes_.push_back("update"); }
    void OnDestroy() override { notes_.push_back("OnDestroy"); }

private:
    std::vector<std::string>& notes_;
};

// Systems are the engine's, not objects of a scene; each runs in the phases it names, at their
// place in the frame, and goes after every object has had its destroy hooks.
TEST(EngineWorldTest, SystemsRunInTheirPhasesAndGoAfterTheObjects) {
    // Outlives the engine, because the system and the component still write to it while the engine
    // is being destroyed.
    std::vector<std::string> notes;
    {
        Engine engine;
        EXPECT_NE(engine.FindSystem<engine::PhysicsWorld>(), nullptr);
        EXPECT_NE(engine.FindSystem<engine::ui::EventSystem>(), nullptr);
        EXPECT_EQ(GameObject::Find("PhysicsWorld"), nullptr);
        EXPECT_TRUE(engine::FindObjectsOfType<engine::Component>(true).empty()) << "nothing hidden in the scene";
        EXPECT_THROW(engine.AddSystem<engine::PhysicsWorld>(), std::logic_error) << "one of each";

        engine.AddSystem<PhaseNotes>(notes);
        GameObject::Create("Thing").AddComponent<Noting>(notes);
        // The frame lasts one fixed step, so a step falls due and the missing "fixed step" note
        // means something.
        engine.RunFrame(engine.time().fixedDeltaTime);
        EXPECT_EQ(notes, (std::vector<std::string>{"input", "update", "render"}));
        // Dropped here so that the last comparison sees the shutdown alone.
        notes.clear();
    }
    // The component hears of its end first, then the system hears of the object, and the system
    // itself goes last.
    EXPECT_EQ(notes, (std::vector<std::string>{"OnDestroy", "destroy Thing", "system gone"}));
}

TEST(EngineWorldTest, EveryEngineRunsTheRegisteredResetsWhenItIsBuiltAndWhenItEnds) {
    // Earlier tests have built engines too, so only the difference counts.
    const int before = gResets;
    {
        Engine engine;
        EXPECT_EQ(gResets, before + 1);
    }
    EXPECT_EQ(gResets, before + 2);
}

}  // namespace
