/*
 * Carries rewarded-video requests to the ad manager and puts their outcome into words for the
 * player. A request packs the caller's two actions and its life token into one record, which goes
 * out through ServiceCall; a refused request is answered at once through the fail action. Messages
 * reach the screen by way of the shared GlobalValuesManager::rewardStr, so the text must be stored
 * before the pop-up is switched on.
 */
#include "game/state/RewardVideo.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/state/GlobalValuesManager.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdManager.h"
#include "services/ads/RewardVideoCallBack.h"
#include "services/core/ServiceCall.h"

namespace game {
namespace {

struct UseText {
    RewardVideoUse use;
    LocalizedText text;
};

// Each use needs a row here, or RewardVideoSuccessText throws for it. A row that takes an amount
// needs "%d" in both languages; the rows with a fixed number, such as 2000, ignore the amount.
constexpr std::array<UseText, 15> kSuccessTexts{{
    {RewardVideoUse::LevelDouble, {"Gain %d Coins!", "获得%d金币！"}},
    {RewardVideoUse::LevelAcquire, {"New bike unlocked!", "新摩托车已解锁！"}},
    {RewardVideoUse::RewardBike, {"New bike unlocked!", "新摩托车已解锁！"}},
    {RewardVideoUse::PrizeDouble, {"Gain %d Coins!", "获得%d金币！"}},
    {RewardVideoUse::CoinVideo2000, {"Gain 2000 Coins!", "获得2000金币！"}},
    {RewardVideoUse::CoinVideo500, {"Gain 500 Coins!", "获得500金币！"}},
    {RewardVideoUse::SpinWheel, {"Gain One Spin!", "获得一次转盘机会！"}},
    {RewardVideoUse::ShopTry, {"Try skin Success!", "试用成功！"}},
    {RewardVideoUse::SkinTrial, {"Try skin Success!", "试用成功！"}},
    {RewardVideoUse::SkinIsland, {"Add one unlock video success!", "解锁进度+1！"}},
    {RewardVideoUse::MainMenuUnlock, {"Add one unlock video success!", "解锁进度+1！"}},
    {RewardVideoUse::Revive, {"Revive success!", "复活成功！"}},
    {RewardVideoUse::TimeOutContinue, {"Time refilled!", "时间已加满！"}},
    {RewardVideoUse::BattleUnlock, {"Unlock One Video Success!", "解锁进度+1！"}},
    {RewardVideoUse::Nitro, {"Gain One Nitrous Oxide Boost!", "获得一次氮气加速！"}},
}};

constexpr LocalizedText kFailText{"No video right now. Try again later!", "视频暂时无法播放，请稍后再试！"};

// Replaces the first "%d" only and returns a pattern without one unchanged. For "Gain %d Coins!"
// and 300, at is 5, so the result joins "Gain ", "300" and the rest from position 7, " Coins!".
std::string Format(std::string_view pattern, int amount) {
    std::string text(pattern);
    const size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(amount) + text.substr(at + 2);
}

}  // namespace

// The reference points into the constant table, so it stays valid for the whole run.
const LocalizedText& RewardVideoSuccessText(RewardVideoUse use) {
    for (const UseText& entry : kSuccessTexts) {
        if (entry.use == use) return entry.text;
    }
    throw std::out_of_range("no message for this rewarded video");
}

std::string RewardVideoSuccessMessage(RewardVideoUse use, int amount) {
    return Format(RewardVideoSuccessText(use).Current(), amount);
}

const LocalizedText& RewardVideoFailText() { return kFailText; }

bool RequestRewardVideo(std::string_view what, std::function<void()> onSuccess,
                        const std::function<void(const std::string&)>& onFail,
                        const std::shared_ptr<engine::LifeToken>& owner) {
    // onSuccess is moved because it is not used again here; onFail is not, because a refused
    // request still calls it below.
    const services::RewardVideoCallBack record(std::move(onSuccess), onFail, owner);
    const bool asked = services::ServiceCall(what, [&record] {
        // Thrown inside the ServiceCall so that a missing manager ends as a false result, like a
        // failure of the request itself.
        if (!services::QmUtils::adManager) throw std::runtime_error("no ad manager");
        services::QmUtils::adManager->showReardVideoAd(record);
    });
    // This runs before the function returns, so the caller's fail action is already done when it
    // gets false. An empty action or an owner that is gone is skipped.
    if (!asked && onFail && !record.OwnerGone()) onFail(std::string(services::QmAdManager::kRewardVideoNotReady));
    return asked;
}

void ShowRewardVideoFailure(const engine::Handle<engine::GameObject>& failPopUp, RewardVideoFailureLog log) {
    ShowMessage(failPopUp, RewardVideoFailText().String());
    if (log == RewardVideoFailureLog::Written) engine::Log::Info("激励视频播放失败");
}

void ShowMessage(const engine::Handle<engine::GameObject>& popUp, std::string text) {
    // Stored first because MsgPanel copies the string in its OnEnable; it is stored even when
    // there is no pop-up to show.
    GlobalValuesManager::rewardStr = std::move(text);
    if (!popUp) return;
    // Switching off first makes OnEnable run again for a pop-up that is already up; without it the
    // old text and the old hide timer would stay.
    popUp->SetActive(false);
    popUp->SetActive(true);
}

}  // namespace game
