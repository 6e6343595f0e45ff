/*
 * Carries one rewarded-video request at a time to the native side and brings its answer back to
 * the main thread. Show stores the callbacks and makes the native call; answers may be posted from
 * any thread into a locked queue, which the pump empties once a frame through DeliverQueued. The
 * first answer delivered takes the request out of its slot, so a request is settled at most once.
 * The slot and the generation counter have no lock and belong to the main thread; only the queue
 * is shared.
 */
#include "services/ads/NativeRewardVideo.h"

#include <exception>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/timer/QmTimer.h"

namespace services {

namespace {

// Answers beyond this many between two frames are dropped: a well-behaved peer sends one.
constexpr size_t kMaxQueued = 16;

// The mutex guards both other members, the only mutable data here that other threads touch.
struct Inbox {
    std::mutex mutex;
    std::vector<std::string> messages;
    size_t dropped = 0;
};

Inbox& TheInbox() {
    static Inbox inbox;
    return inbox;
}

// Empty means no request is waiting. Code that settles a request moves it out of here first, so
// its callback can call Show without the new request being overwritten or cleared afterwards.
std::optional<RewardVideoCallBack>& Pending() {
    static std::optional<RewardVideoCallBack> pending;
    return pending;
}

// Counts Show calls, so answers queued before a new request are not handed to it.
unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

// Runs one outcome callback; a throwing one is logged so the queue goes on.
template <typename Call>
void Guarded(Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[QmCommon]:rewarded-video callback failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("[QmCommon]:rewarded-video callback failed");
    }
}

// An empty onFail is tested for because calling an empty std::function throws.
void Fail(const RewardVideoCallBack& callbacks, std::string_view message) {
    if (callbacks.OwnerGone() || !callbacks.onFail) return;
    Guarded([&] { callbacks.onFail(std::string(message)); });
}

}  // namespace

engine::Handle<NativeMessagePump> NativeMessagePump::instance_;

namespace {
// Nothing reads this constant; initialising it is what registers the reset.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset([] {
    NativeRewardVideo::ResetStatics();
    NativeMessagePump::ResetStatics();
});
}  // namespace

void NativeMessagePump::Ensure() {
    if (!instance_) instance_ = &QmTimer::Node().AddComponent<NativeMessagePump>();
}

void NativeMessagePump::ResetStatics() { instance_.Reset(); }

void NativeMessagePump::Update() { NativeRewardVideo::DeliverQueued(); }

void NativeRewardVideo::Show(RewardVideoCallBack callbacks) {
    {
        // Whatever is queued answers an earlier request, not this one.
        Inbox& inbox = TheInbox();
        std::lock_guard lock(inbox.mutex);
        inbox.messages.clear();
    }
    ++Generation();
    std::optional<RewardVideoCallBack> previous = std::exchange(Pending(), std::move(callbacks));
    NativeMessagePump::Ensure();
    // The queue was emptied before this call, so an answer posted while the call is still running
    // is kept for this request. With A waiting, a Show(B) whose native call fails runs B's onFail
    // with kLoadFailed, then A's with kReplaced.
    if (!AndroidJavaClassHelper::CallStatic("showVideo")) {
        if (std::optional<RewardVideoCallBack> failed = std::exchange(Pending(), std::nullopt))
            Fail(*failed, kLoadFailed);
    }
    // Last, so a callback that asks again replaces this request like any later one.
    if (previous) Fail(*previous, kReplaced);
}

bool NativeRewardVideo::Outstanding() { return Pending().has_value(); }

void NativeRewardVideo::PostRewardVideoAdCallBack(std::string result) {
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    // With 16 messages waiting, a 17th is only counted; DeliverQueued logs the count later.
    if (inbox.messages.size() >= kMaxQueued) {
        ++inbox.dropped;
        return;
    }
    inbox.messages.push_back(std::move(result));
}

std::optional<NativeRewardVideo::Outcome> NativeRewardVideo::Parse(std::string_view result) {
    const std::optional<nlohmann::json> parsed = engine::TryParseJson(result);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& doc = *parsed;
    auto code = doc.find("code");
    auto msg = doc.find("msg");
    if (code == doc.end() || msg == doc.end() || !code->is_number_integer() || !msg->is_string()) return std::nullopt;
    // The parser stores non-negative integers as unsigned, so each kind is compared in its own
    // type before narrowing. 3000000000 exceeds 2147483647 and is refused instead of wrapping to a
    // negative code; 1.0 was already refused above as a non-integer.
    if (code->is_number_unsigned()
            ? code->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max())
            : code->get<long long>() < std::numeric_limits<int>::min() ||
                  code->get<long long>() > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return Outcome{code->get<int>(), msg->get<std::string>()};
}

void NativeRewardVideo::DeliverQueued() {
    std::vector<std::string> messages;
    size_t dropped = 0;
    {
        Inbox& inbox = TheInbox();
        std::lock_guard lock(inbox.mutex);
        // Taking the whole batch under the lock lets the callbacks run without it. A callback may
        // call Show, which locks the same non-recursive mutex.
        messages.swap(inbox.messages);
        dropped = std::exchange(inbox.dropped, 0);
    }
    if (dropped > 0) {
        engine::Log::Warn(engine::Log::Cat("[QmCommon]:rewardVideoAdCallBack: ", dropped, " surplus messages dropped"));
    }
    // This batch has left the inbox, so the clear in Show cannot reach it. If the first of two
    // messages runs a callback that calls Show, the counter moves from 4 to 5 and the second
    // message is discarded rather than settling the new request.
    const unsigned generation = Generation();
    for (const std::string& message : messages) {
        if (Generation() != generation) break;  // a callback asked again: the rest answered the old request
        std::optional<RewardVideoCallBack> request = std::exchange(Pending(), std::nullopt);
        if (!request) {
            engine::Log::Warn("[QmCommon]:rewardVideoAdCallBack ignored: no rewarded video is outstanding");
            continue;
        }
        std::optional<Outcome> outcome = Parse(message);
        if (!outcome) {
            engine::Log::Warn(std::string("[QmCommon]:rewardVideoAdCallBack failed the reward: ") +
                              std::string(kMalformed));
            Fail(*request, kMalformed);
        } else if (outcome->code == kRewardDue) {
            if (!request->OwnerGone() && request->onSuccess) Guarded([&] { request->onSuccess(); });
        } else {
            Fail(*request, outcome->msg);
        }
    }
}

void NativeRewardVideo::ResetStatics() {
    // A waiting request is discarded without running either of its callbacks.
    Pending().reset();
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    inbox.messages.clear();
    inbox.dropped = 0;
}

}  // namespace services
