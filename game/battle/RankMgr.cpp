/*
 * Ranks the riders by sampled x and writes their names into the rank lines. Start finds the bikes,
 * seeds rankDic with all five riders and makes the first draw; from then on UpdateRankUI
 * reschedules itself. Removing a rider from rankDic takes them out of the sort, while textIndex
 * moves the first line written downwards. Separately, Update balances the opponents' engine
 * volumes once startJudge is set.
 */
#include "game/battle/RankMgr.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/RandomNameManager.h"
#include "game/battle/StartPanel.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using G = GlobalValuesManager;

namespace {

constexpr std::size_t kPlayerSlot = 0;

// Slot 0 is the player, so opponent arrays are offset by one: slot 1 is opponent 0.
std::string_view KeyOfSlot(std::size_t slot) { return slot == kPlayerSlot ? kPlayerRiderKey : kOpponentKeys[slot - 1]; }

}  // namespace

void RankMgr::Awake() {
    distanceArray = {};
    rankDic.clear();
    textIndex = 0;
}

void RankMgr::FindRiders() {
    for (std::size_t slot = 0; slot < bikes.size(); ++slot) {
        // Bikes already assigned are kept, along with their engine sources.
        if (bikes[slot]) continue;
        engine::GameObject* root =
            slot == kPlayerSlot ? riders::PlayerUnit() : engine::GameObject::Find(KeyOfSlot(slot));
        engine::Transform* bike = root ? root->transform().Find("Bike") : nullptr;
        if (!bike) continue;
        bikes[slot] = &bike->gameObject();
        if (slot != kPlayerSlot) engineAudioList[slot - 1] = bike->gameObject().GetComponent<engine::AudioSource>();
    }
}

void RankMgr::Start() {
    FindRiders();
    if (engine::GameObject* panel = engine::GameObject::Find(StartPanel::kObjectName))
        startPanel = panel->GetComponent<StartPanel>();
    Sample();
    for (std::size_t slot = 0; slot < bikes.size(); ++slot)
        rankDic.emplace_back(std::string(KeyOfSlot(slot)), distances[slot]);
    UpdateRankUI();
    Invoke("StartJudgeVoice", kVoiceDelay, [this] { StartJudgeVoice(); });
}

// A rider whose bike is missing keeps the last sampled distance, which is 0 at the start.
void RankMgr::Sample() {
    for (std::size_t slot = 0; slot < bikes.size(); ++slot)
        if (bikes[slot]) distances[slot] = bikes[slot]->transform().position().x;
}

std::string RankMgr::DisplayName(std::string_view key) {
    if (key == kPlayerRiderKey) return G::isEnglish ? kPlayerEnglish : kPlayerChinese;
    for (std::size_t i = 0; i < kOpponentKeys.size(); ++i)
        if (kOpponentKeys[i] == key) return RandomNameManager::NameOf(static_cast<int>(i));
    return std::string(key);
}

void RankMgr::UpdateRankUI() {
    // Returning without a new Invoke ends the redraws for good, so the lines keep their last text.
    if (textIndex == kFinalLines) return;
    rankList.clear();
    Sample();
    for (auto& [key, value] : rankDic) {
        // Matched by key, because a removal shifts the entries of rankDic and their positions stop
        // matching the slots.
        for (std::size_t slot = 0; slot < bikes.size(); ++slot)
            if (KeyOfSlot(slot) == key) value = distances[slot];
    }
    // Furthest right first; riders level keep the order Player, Blue, Purple, Yellow, White.
    std::vector<std::pair<std::string, float>> ordered = rankDic;
    // Sorts a copy, so rankDic keeps its insertion order and ties fall the same way on the next
    // redraw.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& entry : ordered) rankList.push_back(DisplayName(entry.first));
    for (std::size_t i = 0; i < rankList.size(); ++i) {
        const std::size_t line = static_cast<std::size_t>(textIndex) + i;
        if (line >= textSum.size()) break;
        if (textSum[line]) textSum[line]->text = rankList[i];
    }
    if (startPanel && startPanel->isStart) {
        Invoke("UpdateRankUI", kRaceRedraw, [this] { UpdateRankUI(); });
        // Runs once per race. As isPlay stays true, later redraws don't switch the engines back on
        // after MuteEngineSounds.
        if (!isPlay) {
            PlayEngineSounds();
            isPlay = true;
        }
    } else {
        Invoke("UpdateRankUI", kCountdownRedraw, [this] { UpdateRankUI(); });
    }
}

void RankMgr::RemoverankDicKey(std::string_view key) {
    auto it = std::find_if(rankDic.begin(), rankDic.end(), [key](const auto& entry) { return entry.first == key; });
    if (it != rankDic.end()) rankDic.erase(it);
}

void RankMgr::PlayEngineSounds() {
    if (!G::soundOn) return;
    for (auto& source : engineAudioList)
        if (source && !source->enabled()) source->SetEnabled(true);
}

void RankMgr::MuteEngineSounds() {
    for (auto& source : engineAudioList)
        if (source) source->SetEnabled(false);
}

void RankMgr::Update() {
    if (startJudge) ReduceEnemyVolume();
}

// With opponents 10, 14, 20 and 30 m away, two are under 15 m, so every enabled engine drops to
// 0.5. A distance of exactly 15 doesn't count, and with fewer than two close the volume returns to
// 1.
void RankMgr::ReduceEnemyVolume() {
    const engine::GameObject* player = bikes[kPlayerSlot].Get();
    if (!player) return;
    allDistanceSum = 0;
    for (std::size_t i = 0; i < playerDistances.size(); ++i) {
        const engine::GameObject* opponent = bikes[i + 1].Get();
        playerDistances[i] =
            opponent ? (opponent->transform().position() - player->transform().position()).Length() : 0;
        // A missing opponent has distance 0, so without the first test it would count as crowding
        // the player.
        distanceArray[i] = opponent && playerDistances[i] < kCrowdDistance ? 1 : 0;
        allDistanceSum += distanceArray[i];
    }
    const float volume = allDistanceSum >= kCrowd ? kCrowdVolume : 1;
    for (auto& source : engineAudioList)
        if (source && source->enabled()) source->SetVolume(volume);
}

}  // namespace game
