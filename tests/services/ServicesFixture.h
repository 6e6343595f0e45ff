#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "services/QmUtils.h"
#include "services/bridge/NativeBridge.h"
#include "services/settings/ServiceSettings.h"
#include "tests/services/RecordingNativeBridge.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchFolder.h"

namespace testsupport {

// A fresh engine with the services layer's statics at their class-initial values (as every new
// engine leaves them), a data folder of its own for the configuration resource, a wall clock the
// test sets, and the test native component installed. Start() creates the QmUtils object the way
// the start-up scene does.
class ServicesFixture : public support::EngineFixture {
protected:
    // The launch instant of every test, ms since 1970 UTC.
    static constexpr std::int64_t kLaunchMs = 1'700'000'000'000;

    void SetUp() override {
        services::ServiceSettings::Current().directShowLog = true;
        std::filesystem::create_directories(dataRoot / "QmConfig");
        PrepareEngine();
    }

    // What every engine of the test needs: the data folder, the clock and the native component.
    virtual void PrepareEngine() {
        engine::Resources::SetDataRoot(dataRoot);
        services::QmUtils::clock = [this] { return nowMs; };
        services::NativeBridge::Install(native);
    }

    // A new launch: a new engine (the services layer's statics back at their class-initial
    // values) with the same deployment settings, data folder, clock and native component.
    void Relaunch() {
        const services::ServiceSettings settings = services::ServiceSettings::Current();
        Restart();
        services::ServiceSettings::Current() = settings;
        PrepareEngine();
    }

    // The configuration resource: "other" with the analytics application id, "test" as given.
    void WriteConfig(const std::string& test, const std::string& appId = "nitro-test-app") {
        std::ofstream(dataRoot / "QmConfig" / "configs.json")
            << R"({"other": {"pn_app_id": ")" + appId + R"("}, "test": )" + test + "}";
    }
    void WriteRawConfig(const std::string& text) { std::ofstream(dataRoot / "QmConfig" / "configs.json") << text; }

    services::QmUtils& Start() { return engine::GameObject::Create("QmUtils").AddComponent<services::QmUtils>(); }
    // The layer started on the desktop route with this "test" configuration, and initialised.
    services::QmUtils& StartWith(const std::string& test) {
        WriteConfig(test);
        services::QmUtils& utils = Start();
        EXPECT_TRUE(services::QmUtils::commonIsInit);
        return utils;
    }

    void AdvanceSeconds(double seconds) { nowMs += static_cast<std::int64_t>(seconds * 1000); }
    // Frames of dt game seconds; the wall clock moves with them.
    void RunFrames(int frames, float dt = 1 / 60.f) {
        for (int i = 0; i < frames; ++i) {
            AdvanceSeconds(dt);
            engine.RunFrame(dt);
        }
    }
    void RunSeconds(float seconds, float dt = 0.1f) { RunFrames(static_cast<int>(seconds / dt + 0.5f), dt); }

    support::ScratchFolder scratch;
    const std::filesystem::path dataRoot = scratch.path();
    std::shared_ptr<RecordingNativeBridge> native = std::make_shared<RecordingNativeBridge>();
    std::int64_t nowMs = kLaunchMs;
};

}  // namespace testsupport
