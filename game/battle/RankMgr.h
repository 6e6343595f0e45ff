#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "game/track/markers/RaceRanking.h"

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class StartPanel;

// The live ranking of a battle, on the object "RangMgr": the five riders ordered by how far right
// their bikes are, written into the five rank lines below the lines that finishers froze; every
// second during the countdown, every 0.05 s once the race runs. It also keeps the opponents'
// engines: on when the race runs, at half volume while two or more crowd the player, off at the end.
class RankMgr : public RaceRanking {
public:
    static constexpr const char* kObjectName = "RangMgr";
    static constexpr float kCountdownRedraw = 1;  // s
    static constexpr float kRaceRedraw = 0.05f;   // s
    static constexpr float kVoiceDelay = 3;       // s after start before the volumes are balanced
    static constexpr float kCrowdDistance = 15;   // m
    static constexpr int kCrowd = 2;              // opponents that make a crowd
    static constexpr float kCrowdVolume = 0.5f;
    static constexpr int kFinalLines = 4;  // riders in: the order is settled
    static constexpr const char* kPlayerEnglish = "Me";
    static constexpr const char* kPlayerChinese = "我";

    std::array<engine::Handle<engine::GameObject>, 5> bikes;  // Player, Blue, Purple, Yellow, White
    std::array<float, 5> distances{};                         // their last sampled x
    std::vector<std::pair<std::string, float>> rankDic;       // riders still racing, in insertion order
    std::vector<std::string> rankList;
    std::vector<engine::Handle<engine::ui::Text>> textSum;  // set by the layout, top to bottom
    std::array<engine::Handle<engine::AudioSource>, 4> engineAudioList;
    bool isPlay = false;
    bool startJudge = false;
    engine::Handle<StartPanel> startPanel;
    std::array<float, 4> playerDistances{};  // from the player's bike to each opponent's
    std::array<int, 4> distanceArray{};
    int allDistanceSum = 0;

    void UpdateRankUI();
    void RemoverankDicKey(std::string_view key) override;
    void PlayEngineSounds();
    void MuteEngineSounds() override;
    void StartJudgeVoice() { startJudge = true; }
    void ReduceEnemyVolume();

    // "Me" or "我" for the player, the drawn name for an opponent, any other key as it is.
    static std::string DisplayName(std::string_view key);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindRiders();
    void Sample();
};

}  // namespace game
