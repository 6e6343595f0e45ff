#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/ads/RewardVideoCallBack.h"

namespace services {

// Rewarded videos through the native component. One request is outstanding at a time; the
// component answers with the message rewardVideoAdCallBack, a JSON object {"code": integer,
// "msg": text} where code 1 means the reward is due. Answers come through this class's own
// queue (any thread) and are delivered on the main thread by a pump on the timer node.
class NativeRewardVideo {
public:
    static constexpr int kRewardDue = 1;
    static constexpr std::string_view kLoadFailed = "激励视频加载失败！";
    static constexpr std::string_view kMalformed = "malformed rewardVideoAdCallBack message";
    static constexpr std::string_view kReplaced = "replaced by a newer rewarded-video request";

    struct Outcome {
        int code = 0;
        std::string msg;
    };

    // Asks the native side for a video ("showVideo"). A request still outstanding fails with
    // kReplaced; a call that does not reach the native side fails with kLoadFailed.
    static void Show(RewardVideoCallBack callbacks);
    static bool Outstanding();

    // For the native side, from any thread.
    static void PostRewardVideoAdCallBack(std::string result);

    // Main thread: hands queued answers to the outstanding request. An answer with none
    // outstanding is ignored; one that is not {"code": integer, "msg": text} fails the request.
    static void DeliverQueued();

    // The answer's fields, or nothing when its shape or types are wrong.
    static std::optional<Outcome> Parse(std::string_view result);

    // Class-initial state; every new engine runs it.
    static void ResetStatics();
};

// Calls NativeRewardVideo::DeliverQueued once per frame.
class NativeMessagePump : public engine::Component {
public:
    // Puts the pump on the timer node when there is none.
    static void Ensure();
    // Forgets the pump (a new engine makes its own).
    static void ResetStatics();

protected:
    void Update() override;

private:
    static engine::Handle<NativeMessagePump> instance_;
};

}  // namespace services
