#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class Bike;

// The player's bike as the engine sound follows it, and its motor speed (deg/s, read while the
// bike lives).
struct PlayerMotor {
    engine::Handle<Bike> bike;
    const float* motorSpeed = nullptr;
};

// Plays the music, the player's engine and every sound effect. Created in the start-up scene,
// kept across scene loads and reached through `instance`; sounds are named by their index in
// the clip list. Each kind of sound has its own player on a named object made on first use.
// Effects obey the game's sound switch (`soundOn`), the music its music switch (`musicOn`).
class MusicManager : public engine::Component {
public:
    // Indices in the clip list that the game plays.
    static constexpr int kMusic = 0, kClick = 1, kTimeCounter = 2, kFail = 4, kEngine = 5, kStar = 6, kTimeOver = 7,
                         kWin = 8, kCrash = 9, kFlip = 12, kInAir = 13, kBrake = 14, kHeartbeat = 15, kReveal = 16,
                         kCoinCounting = 17, kFlipOther = 18, kCountdown = 19, kSpin = 20, kCoins = 21, kSpeedUp = 22,
                         kEngineBeforeStart = 23, kLanding = 24, kCheer = 25, kExplosion = 26, kBallRolling = 27,
                         kOrangutanRun = 28, kOrangutanAttack = 29, kTrain = 30;
    static constexpr int kCrashVariants = 3;  // clips 9, 10 and 11

    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kEngineVolume = 0.2f;
    static constexpr float kLowEngineVolume = 0.05f;  // a hazard is near
    static constexpr float kCountdownVolume = 0.3f;
    static constexpr float kStarVolume = 0.6f;
    static constexpr float kMusicDelay = 1;        // s after start
    static constexpr float kLoudSoundGate = 1.5f;  // s between rider sounds
    static constexpr float kIdlePitch = 1;
    static constexpr float kEnginePitchAtRest = 0.8f;
    static constexpr float kEnginePitchPerMotorSpeed = 0.00008f;  // per deg/s
    static constexpr float kEngineTopPitch = 2;
    static constexpr float kEngineTopPitchSpeed = 15000;  // deg/s where the line meets the top

    static MusicManager* instance;
    static bool canPlayEngineSound;    // PlayEngineSound may run again although an engine player exists
    static bool hasPlayEngineSound;    // the engine sound is started (cleared by MuteEngineSound)
    static bool hasPlayBrakeSound;     // the brake sound is playing
    static bool canPlayBrakeSound;     // the player's bike touches the ground (set by the bike every frame)
    static bool hasLoudSound;          // a rider sound played less than kLoudSoundGate ago
    static bool flipSoundChange;       // which of the two flip clips comes next
    static bool shouldLowEngineSound;  // a hazard is near: the engine runs quieter
    static bool hasCounting;           // the ride clock's tick is on (kept by the controls)

    MusicManager();
    ~MusicManager() override;

    // The clips by index in place of the game's own (GameClip), for a scene or a test.
    std::function<const std::vector<engine::AudioClipPtr>&()> clipList;
    // How the engine sound finds the player's bike; the scene sets the vehicle's lookup here, as the
    // vehicle plays its own sounds through this class. Without one the bike counts as missing.
    std::function<PlayerMotor()> findPlayerBike;

    // The clip at index; an index outside the list throws std::out_of_range.
    const engine::AudioClipPtr& Clip(int index) const;

    void PlayBkMusic();
    void PauseBKMusic();
    void StopBKMusic();
    void PlayClickSound();
    // A new player every call, so effects overlap. 19 plays at kCountdownVolume, 6 at
    // kStarVolume, 9 as one of the three crash clips at full volume; others at volume.
    void PlaySound(int id, bool loop, float volume);
    // Stops the looping of the first effect player.
    void PauseSound();
    // A new player every call; continueTime seconds later the newest one stops looping.
    void PlayCoinCountingSound(int id, bool loop, float continueTime);
    // Rider sounds: 12 flips (alternating 18 and 12), 13 in the air; at most one per kLoudSoundGate.
    void PlayLoudSound(int id, bool loop);
    void MutePlayerLoudSound();
    void PlayDangQiSpeedUpSound() { PlayDangQiSpeedUpSound(kSpeedUp); }
    void PlayDangQiSpeedUpSound(int id);
    void MuteDangQiSpeedUpSound();
    void PlayCountingSound();
    void PauseCountingSound();
    void MuteCounterSound();
    void recoveyCounterSound();
    void PlayHeartbeat();
    void PauseHeatbeat();
    // Started when the throttle is pressed; every frame the pitch follows the bike's motor speed.
    void PlayEngineSound();
    void MuteEngineSound();
    // Before each level load: the next throttle press finds the new bike.
    void RefreshEngineSound();
    // Once per scene.
    void PlayEngineSoundBeforeStart();
    void MuteEngineSoundBeforeStart();
    // Not while the bike is in the air; the first in a scene plays once, later ones loop.
    void PlayBrakeSound();
    void MuteBrakeSound();
    void PlayCheerSound();
    void MuteCheerSound();

    // The players, empty until first used (scene-local ones again after each scene load).
    engine::Handle<engine::AudioSource> bkMusic, clickSound, characterSound, coinCountingSound, dangQiSpeedUpSound,
        cheerSound;
    engine::Handle<engine::GameObject> cheerSoundObj, timeCounterObj, heartbeatObj, soundObj, coinCountingObj,
        engineObj, brakeObj, engineBeforeStartObj;

    // Engine sound state.
    engine::Handle<Bike> bike;
    float motorSpeed = 0;       // deg/s, the bike's motor target
    float motorSpeedJudge = 0;  // deg/s, smoothed
    float velocity = 0;         // rate of the smoothing
    float smoothTime = 0.5f;    // s
    float targetVolume = 0;
    float targetPitch = 0;
    float volumeChangeSpeed = 2;  // share of the gap closed per second
    float pitchChangeSpeed = 2;
    float countLoudSound = 0;  // s since the last rider sound

    // Class-initial state; every new engine runs it.
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The sound flags as a new manager starts them.
    static void ResetFlags();
    static float EngineVolume();
    // The player on a single-player object, creating the object (persistent or of this scene).
    engine::AudioSource& SinglePlayer(engine::Handle<engine::GameObject>& object, const char* name, bool persistent);
    // A further player on a many-player object.
    engine::AudioSource& NewPlayer(engine::Handle<engine::GameObject>& object, const char* name);
    static engine::AudioSource* PlayerOf(const engine::Handle<engine::GameObject>& object);
    // The cached bike's motor speed, looking the bike up when none is cached; nullptr without a bike.
    const float* PlayerMotorSpeed();
    void UpdateEngineSpeed();

    engine::Handle<engine::GameObject> bkMusicObj, clickSoundObj, characterSoundObj, dangQiSpeedUpSoundObj;
    const float* bikeMotorSpeed_ = nullptr;  // of `bike`
};

}  // namespace game
