#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class LevelConfig;

// The one global game state: per-ride flags, control flags, progress, economy, battle counters,
// pop-up pacing and remote switches, read and written directly by every part of the game. What must
// survive a restart is written to the saved progress the moment it changes.
class GlobalValuesManager : public engine::Component {
public:
    static constexpr int kBikeCount = 18;
    static constexpr int kBattleBlocks = 20;  // battle track blocks of five, counted down

    GlobalValuesManager();
    ~GlobalValuesManager() override;

    // Ride flags and results.
    static bool isGameOver;
    static bool isFinish;
    static bool isOverTime;
    static bool isOverPanelShow;
    static bool isCanSpawnSnowBall;
    static float remainTime;
    static bool stopCountTime;
    static std::string failReason;
    static int failDistance;
    static engine::Vec3 revivePoint;
    static bool hideTrain;
    static std::string warnSpineSkinName;

    // Control flags.
    static bool isSpeedUp;
    static bool IsBraking;
    static bool IsRotatingCW;
    static bool IsRotatingCCW;
    static bool isPressSpeedUpBtn;
    static bool isSpeedUpForce;

    // Progress, economy and bikes.
    static int currentLevel;
    static int unlockLevel;
    static int maxLevel;
    static int levelCount;
    static int coin;
    static bool changeCoin;
    static int choseBike;
    static bool isTrySkin;
    static int tryBikeId;
    static bool isUnlockBike;
    static bool isAllUnlockSkin;
    static bool soundOn;
    static bool musicOn;
    static bool firstTimePlayLevelOne;
    static bool firstTimePlayLevelTwo;
    static bool isEnglish;

    // Battle mode.
    static bool isBattle;
    static int mapIndex;
    static int currentAILevel;
    static int AiLevelCount;
    static int watchVideoToUnlockAiMatch;
    static int enemyBlueSkinIndex;
    static int enemyPurpleSkinIndex;
    static int enemyYellowSkinIndex;
    static int enemyWhiteSkinIndex;

    // Pop-up pacing and messages.
    static int showTrySkinPanel;
    static int showTrySkinPanelTimes;
    static int lastTimeShowTrySkinIndex;
    static int isShowChallengeMsg;
    static int showChallengeInGame;
    static bool hasShowChallengeInGameFirstTime;
    static bool hasJiSuanFinishPanelResult;
    static std::string rewardStr;

    // Remote switches.
    static bool isShowAiUnlckPanel;
    static int show_challenge;
    static int show_challenge_frequency;
    static bool isShowNewGuide;
    static bool isShowLevelOneRotateBtn;
    static int isShowRatePanel;
    static int showStarAniLevel;
    static int starChaseLevel;

    static GlobalValuesManager* instance;
    static std::shared_ptr<LevelConfig> levelConfig;

    // Set in the start-up scene before the component wakes.
    bool IsEnglish = true;
    int MaxLevel = 100;
    bool isTestAi = false;
    engine::Vec2 revivePointOfSpecialPos;
    bool isTest = false;
    int curLevelTest = 63;
    int unlockLevelTest = 80;
    int coinTest = 999999;
    int allBikeLock = 1;

    void AddCoin(int num);
    // Callers check the balance first.
    void DecreaseCoin(int num);
    // Moves "UnlockLevel" and "CurrentLevel" to the next level; currentLevel stays.
    void UnlockLevel();
    void ChoseBike(int i);
    static void ZhenDong(long long milliseconds);

    // The level number the level start, win and fail reports carry.
    static int AnalyticsLevel();
    // The bike shown on the player's rider: the trial bike while a trial runs.
    static int EffectiveBikeId();
    // Levels 1..this are playable: maxLevel, or fewer if the catalogue is smaller.
    static int PlayableLevelCount();
    static int ClampLevel(int level);
    static int ClampBike(int bikeId);

    // Restores every static field to its class-initial value, as before the component exists;
    // every new engine runs it.
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;

private:
    static int LoadOrCreate(const char* key, int def);
};

}  // namespace game
