#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "services/QmUtils.h"
#include "services/ads/NativeRewardVideo.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/bridge/NativeBridge.h"
#include "services/core/PlatUtils.h"
#include "services/settings/ServiceSettings.h"
#include "services/timer/QmTimer.h"
#include "tests/services/RecordingNativeBridge.h"

namespace testsupport {

// A fresh engine with the services layer's statics at their class-initial values, a data folder
// of its own for the configuration resource, a wall clock the test sets, and the test native
// component installed. Start() creates the QmUtils object the way the start-up scene does.
class ServicesFixture : public ::testing::Test {
protected:
    // The launch instant of every test, ms since 1970 UTC.
    static constexpr std::int64_t kLaunchMs = 1'700'000'000'000;

    void SetUp() override {
        Reset();
        savedSettings = services::ServiceSettings::Current();
        services::ServiceSettings::Current().directShowLog = true;
        savedDataRoot = engine::Resources::DataRoot();
        dataRoot =
            std::filesystem::temp_directory_path() / ("nitro-services-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataRoot / "QmConfig");
        engine::Resources::SetDataRoot(dataRoot);
        services::QmUtils::clock = [this] { return nowMs; };
        services::NativeBridge::Install(native);
    }

    void TearDown() override {
        Reset();
        services::NativeBridge::Install(nullptr);
        engine::Resources::SetDataRoot(savedDataRoot);
        services::ServiceSettings::Current() = savedSettings;
        std::filesystem::remove_all(dataRoot);
    }

    static void Reset() {
        services::QmUtils::ResetStatics();
        services::QmGameAnalytics::ResetStatics();
        services::PlatUtils::ResetStatics();
        services::NativeRewardVideo::ResetStatics();
        services::AndroidJavaClassHelper::Forget();
        services::QmTimer::ResetStatics();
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

    // Owned so that a test can end the engine (and its open connections) before its servers.
    std::unique_ptr<engine::Engine> running = std::make_unique<engine::Engine>();
    engine::Engine& engine = *running;
    std::shared_ptr<RecordingNativeBridge> native = std::make_shared<RecordingNativeBridge>();
    std::int64_t nowMs = kLaunchMs;
    std::filesystem::path dataRoot;
    std::filesystem::path savedDataRoot;
    services::ServiceSettings savedSettings;
};

}  // namespace testsupport
