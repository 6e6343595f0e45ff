/*
 * Lets tests play the native side and look afterwards at what was asked of it. Calls are recorded
 * before their outcome is decided, so refused ones leave a trace too. Results and failures are set
 * up beforehand, and a method with neither gets a default NativeValue.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/NativeRewardVideo.h"
#include "services/bridge/NativeBridge.h"

namespace testsupport {

struct RecordedCall {
    std::string className;
    std::string method;
    std::vector<services::NativeValue> args;
    bool operator==(const RecordedCall&) const = default;
};

// Stands in for the native services component: records the static calls it receives, answers
// with canned results, and sends rewardVideoAdCallBack from a thread of its own.
class RecordingNativeBridge : public services::NativeBridge {
public:
    std::vector<std::string> opened;
    std::vector<RecordedCall> calls;
    std::map<std::string, services::NativeValue> results;
    std::set<std::string> failingMethods;
    bool classMissing = false;

    void OpenClass(std::string_view className) override {
        opened.emplace_back(className);
        if (classMissing)
            throw services::NativeCallError("java.lang.ClassNotFoundException: " + std::string(className));
    }

    // Answers go by method name alone, so two classes with the same method share one. A listed
    // failure wins over a result.
    services::NativeValue CallStatic(std::string_view className, std::string_view method,
                                     const std::vector<services::NativeValue>& args, services::NativeType) override {
        calls.push_back({std::string(className), std::string(method), args});
        if (failingMethods.count(std::string(method))) throw services::NativeCallError("java.lang.NoSuchMethodError");
        auto it = results.find(std::string(method));
        return it == results.end() ? services::NativeValue{} : it->second;
    }

    // The join means the callback has been posted when this returns, yet from a thread other than
    // the caller's.
    void AnswerRewardVideo(const std::string& result) {
        std::thread([result] { services::NativeRewardVideo::PostRewardVideoAdCallBack(result); }).join();
    }
};

}  // namespace testsupport
