/*
 * Holds the state that the game's scenes share in static fields, and keeps the lasting part of it
 * in Prefs. Awake sets the starting values, loads the level catalogue and reads the sound and
 * first-play settings. Start then reads the saved progress and needs Awake to have run, because
 * levels are clamped by maxLevel and the catalogue. Changes to coins, the unlocked level and the
 * chosen bike are written to Prefs at once, so they do not wait for a save at the end.
 */
#include "game/state/GlobalValuesManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/storage/Prefs.h"
#include "game/state/LevelConfig.h"

using engine::Log;
using engine::Prefs;

namespace game {

using G = GlobalValuesManager;

// Class-initial values; Awake and Start overwrite them.
bool G::isGameOver = false;
bool G::isFinish = false;
bool G::isOverTime = false;
bool G::isOverPanelShow = false;
bool G::isCanSpawnSnowBall = false;
float G::remainTime = 0;
bool G::stopCountTime = false;
std::string G::failReason;
int G::failDistance = 0;
engine::Vec3 G::revivePoint;
bool G::hideTrain = false;
std::string G::warnSpineSkinName;
bool G::isSpeedUp = false;
bool G::IsBraking = false;
bool G::IsRotatingCW = false;
bool G::IsRotatingCCW = false;
bool G::isPressSpeedUpBtn = false;
bool G::isSpeedUpForce = false;
// Counts from 1; the matching catalogue id is one less.
int G::currentLevel = 1;
int G::unlockLevel = 1;
int G::maxLevel = 0;
int G::levelCount = 1;
int G::coin = 0;
bool G::changeCoin = false;
int G::choseBike = 1;
bool G::isTrySkin = true;
int G::tryBikeId = 18;
bool G::isUnlockBike = false;
bool G::isAllUnlockSkin = false;
bool G::soundOn = false;
bool G::musicOn = false;
bool G::firstTimePlayLevelOne = false;
bool G::firstTimePlayLevelTwo = false;
bool G::isEnglish = false;
bool G::isBattle = false;
int G::mapIndex = 20;
int G::currentAILevel = 0;
int G::AiLevelCount = 0;
int G::watchVideoToUnlockAiMatch = 0;
int G::enemyBlueSkinIndex = 0;
int G::enemyPurpleSkinIndex = 0;
int G::enemyYellowSkinIndex = 0;
int G::enemyWhiteSkinIndex = 0;
int G::showTrySkinPanel = 0;
int G::showTrySkinPanelTimes = 0;
int G::lastTimeShowTrySkinIndex = 0;
int G::isShowChallengeMsg = 0;
int G::showChallengeInGame = 0;
bool G::hasShowChallengeInGameFirstTime = false;
bool G::hasJiSuanFinishPanelResult = false;
std::string G::rewardStr;
bool G::isShowAiUnlckPanel = false;
int G::show_challenge = 0;
int G::show_challenge_frequency = 0;
bool G::isShowNewGuide = false;
bool G::isShowLevelOneRotateBtn = false;
int G::isShowRatePanel = 0;
int G::showStarAniLevel = 0;
int G::starChaseLevel = 0;
G* G::instance = nullptr;
// Null until Awake has loaded it and again after ResetStatics, so code that may run outside that
// time checks it first.
std::shared_ptr<LevelConfig> G::levelConfig;

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&G::ResetStatics);
}  // namespace

// Puts the class-initial values back. A new static field needs its line here too, or its value
// carries over a reset.
void G::ResetStatics() {
    isGameOver = isFinish = isOverTime = isOverPanelShow = isCanSpawnSnowBall = false;
    remainTime = 0;
    stopCountTime = false;
    failReason.clear();
    failDistance = 0;
    revivePoint = {};
    hideTrain = false;
    warnSpineSkinName.clear();
    isSpeedUp = IsBraking = IsRotatingCW = IsRotatingCCW = isPressSpeedUpBtn = isSpeedUpForce = false;
    currentLevel = unlockLevel = levelCount = choseBike = 1;
    maxLevel = coin = 0;
    changeCoin = false;
    isTrySkin = true;
    tryBikeId = 18;
    isUnlockBike = isAllUnlockSkin = soundOn = musicOn = false;
    firstTimePlayLevelOne = firstTimePlayLevelTwo = isEnglish = false;
    isBattle = false;
    mapIndex = kBattleBlocks;
    currentAILevel = AiLevelCount = watchVideoToUnlockAiMatch = 0;
    enemyBlueSkinIndex = enemyPurpleSkinIndex = enemyYellowSkinIndex = enemyWhiteSkinIndex = 0;
    showTrySkinPanel = showTrySkinPanelTimes = lastTimeShowTrySkinIndex = 0;
    isShowChallengeMsg = showChallengeInGame = 0;
    hasShowChallengeInGameFirstTime = hasJiSuanFinishPanelResult = false;
    rewardStr.clear();
    isShowAiUnlckPanel = false;
    show_challenge = show_challenge_frequency = 0;
    isShowNewGuide = isShowLevelOneRotateBtn = false;
    isShowRatePanel = showStarAniLevel = starChaseLevel = 0;
    instance = nullptr;
    levelConfig.reset();
}

G::GlobalValuesManager() {
    // The first object made takes the place, so instance is set even before Awake; Awake then
    // claims it for the object that wakes.
    if (!instance) instance = this;
}

G::~GlobalValuesManager() {
    // Only the current holder clears the pointer, so destroying another object leaves it valid.
    if (instance == this) instance = nullptr;
}

static std::string BikeKey(const char* prefix, int id) { return prefix + std::to_string(id); }

void G::Awake() {
    // The test profile goes into Prefs before anything is read, so the loading below and in Start
    // takes it up like real progress. Bike 1 has no unlock key, hence the loop from 2.
    if (isTest) {
        Prefs::SetInt("CurrentLevel", curLevelTest);
        Prefs::SetInt("UnlockLevel", unlockLevelTest);
        Prefs::SetInt("Coin", coinTest);
        for (int n = 2; n <= kBikeCount; ++n) Prefs::SetInt(BikeKey("UnlockBike", n), allBikeLock);
        Log::Warn("test mode: saved progress overwritten with the test profile");
    }

    instance = this;
    isEnglish = IsEnglish;
    maxLevel = MaxLevel;

    isTrySkin = firstTimePlayLevelOne = firstTimePlayLevelTwo = isBattle = isUnlockBike = false;
    hasShowChallengeInGameFirstTime = hasJiSuanFinishPanelResult = isSpeedUpForce = false;
    isShowAiUnlckPanel = isCanSpawnSnowBall = stopCountTime = false;
    // Starts true and is lowered in Start by the first bike found locked.
    isAllUnlockSkin = true;
    tryBikeId = 1;
    AiLevelCount = showTrySkinPanel = lastTimeShowTrySkinIndex = isShowChallengeMsg = 0;
    showChallengeInGame = watchVideoToUnlockAiMatch = isShowRatePanel = showStarAniLevel = 0;
    showTrySkinPanelTimes = 3;
    rewardStr.clear();
    show_challenge = 1;
    show_challenge_frequency = 2;
    isShowNewGuide = true;
    isShowLevelOneRotateBtn = true;
    starChaseLevel = 1;
    revivePoint = {};

    // Must be loaded before Start, whose ClampLevel call takes its upper bound from the
    // catalogue's level count.
    levelConfig = std::make_shared<LevelConfig>(LevelConfig::Load("Configs/LevelConfig"));
    levelConfig->LoadResources();
    if (levelConfig->GetLevelCount() < MaxLevel) {
        Log::Error(Log::Cat("the level catalogue holds ", levelConfig->GetLevelCount(), " levels, fewer than the ",
                            MaxLevel, " the game is set up for; levels past the catalogue are not playable"));
    }

    musicOn = LoadOrCreate("MusicOn", 1) != 0;
    soundOn = LoadOrCreate("SoundOn", 1) != 0;
    // The key is written as soon as it is found missing, so this flag is true only in the run that
    // creates it.
    if (!Prefs::HasKey("FirstTimePlayLevelOne")) {
        Prefs::SetInt("FirstTimePlayLevelOne", 0);
        firstTimePlayLevelOne = true;
    }
    // Here the stored value decides, not whether the key exists: the flag comes up true on each
    // start until something stores a value other than 0.
    if (Prefs::GetInt("firstTimePlayLevelTwo", 0) == 0) {
        Prefs::SetInt("firstTimePlayLevelTwo", 0);
        firstTimePlayLevelTwo = true;
    }
    // The results are dropped on purpose: these calls only make sure the keys exist.
    LoadOrCreate("hasShowRate", 0);
    LoadOrCreate("FreeSpeedUp", 0);

    // Keeps this object, and with it the instance pointer, through scene loads.
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void G::Start() {
    coin = LoadOrCreate("Coin", 0);
    // Stored values that index something are kept in range: the file is the player's to edit.
    currentLevel = ClampLevel(LoadOrCreate("CurrentLevel", 1));
    // Has a lower bound only: UnlockLevel adds one with no upper limit, so the value may pass the
    // last playable level. Code that turns it into a level to ride has to clamp it.
    unlockLevel = std::max(1, LoadOrCreate("UnlockLevel", 1));
    choseBike = ClampBike(LoadOrCreate("ChoseBike", 1));
    // The video count is set to 0 only together with a missing unlock key, so progress towards a
    // bike already on file is kept.
    for (int n = 2; n <= kBikeCount; ++n) {
        if (!Prefs::HasKey(BikeKey("UnlockBike", n))) {
            Prefs::SetInt(BikeKey("UnlockBike", n), 0);
            Prefs::SetInt(BikeKey("WatchVideoToUnlockBike", n), 0);
        }
    }
    for (int n = 2; n <= kBikeCount; ++n) {
        if (Prefs::GetInt(BikeKey("UnlockBike", n), 0) == 0) isAllUnlockSkin = false;
    }
    watchVideoToUnlockAiMatch = LoadOrCreate("WatchVideoToUnlockAiMatch", 0);
    LoadOrCreate("UnlockAiMatch", 0);
    mapIndex = std::clamp(LoadOrCreate("MapIndex", kBattleBlocks), 1, kBattleBlocks);
    AiLevelCount = LoadOrCreate("AILevelCount", 0);
    int levels = levelConfig ? levelConfig->GetLevelCount() : 0;
    // With no catalogue, levels is 0 and the upper bound would be -1; the inner max makes it 0,
    // since std::clamp needs its low bound to be no greater than its high one.
    currentAILevel = std::clamp(LoadOrCreate("CurrentAILevel", 0), 0, std::max(0, levels - 1));
    levelCount = std::max(1, LoadOrCreate("LevelCount", 1));
}

// Writes the default when the key is missing, so later direct reads of Prefs find the same value
// whatever default they pass.
int G::LoadOrCreate(const char* key, int def) {
    if (!Prefs::HasKey(key)) {
        Prefs::SetInt(key, def);
        return def;
    }
    return Prefs::GetInt(key, def);
}

// Saturating: a stored count may sit at the end of the int range.
static int SumOfCoins(int a, int b) {
    // Added in the wider type, because int overflow is undefined. The largest int plus 5 therefore
    // stays at the largest int instead of wrapping to a negative balance.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Saves the new balance at once and raises changeCoin, which nothing in this class lowers again
// outside ResetStatics.
void G::AddCoin(int num) {
    coin = SumOfCoins(coin, num);
    Prefs::SetInt("Coin", coin);
    changeCoin = true;
}

void G::DecreaseCoin(int num) {
    // The smallest int has no positive counterpart, so it is replaced by the largest int instead
    // of being negated. The balance is not held at zero: 30 coins less 50 stores -20, so the
    // caller checks the price first.
    coin = SumOfCoins(coin, num == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -num);
    Prefs::SetInt("Coin", coin);
    changeCoin = true;
}

// With unlockLevel at 4, both keys become 5. The static currentLevel is not touched, so from here
// until it is set again it can differ from the stored level, which is the one GameRoot rides.
void G::UnlockLevel() {
    unlockLevel += 1;
    Prefs::SetInt("UnlockLevel", unlockLevel);
    Prefs::SetInt("CurrentLevel", unlockLevel);
}

void G::ChoseBike(int i) {
    // Clamped before saving, so an id out of range never reaches the file or the field.
    i = ClampBike(i);
    Prefs::SetInt("ChoseBike", i);
    choseBike = i;
}

void G::ZhenDong(long long milliseconds) {
    engine::Haptics::Vibrate(milliseconds);
    Log::Info(Log::Cat("震动了： ", milliseconds, "毫秒。"));
}

// Counts past maxLevel move to a range of their own above 10000: with maxLevel 100, a count of 100
// stays 100 and 103 becomes 10003.
int G::AnalyticsLevel() { return levelCount <= maxLevel ? levelCount : levelCount - maxLevel + 10000; }

// A bike on trial takes the place of the chosen one without changing the saved choice.
int G::EffectiveBikeId() { return ClampBike(isTrySkin ? tryBikeId : choseBike); }

// The smaller of the two limits holds: maxLevel 100 with 80 levels in the catalogue gives 80. The
// result is at least 1, even before Awake while maxLevel is 0, which keeps the bounds in
// ClampLevel in order.
int G::PlayableLevelCount() {
    int levels = levelConfig ? levelConfig->GetLevelCount() : maxLevel;
    return std::max(1, std::min(maxLevel, levels));
}

int G::ClampLevel(int level) { return std::clamp(level, 1, PlayableLevelCount()); }

int G::ClampBike(int bikeId) { return std::clamp(bikeId, 1, kBikeCount); }

}  // namespace game
