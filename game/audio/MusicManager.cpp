/*
 * Turns requests for a sound index into a clip playing on an AudioSource, and steers the engine
 * sound every frame. A typical play method checks its switch, fetches the clip through Clip, gets
 * a player from SinglePlayer (one reused) or NewPlayer (one more each time), sets it up and starts
 * it. The engine works in two halves: PlayEngineSound and MuteEngineSound start it and set flags,
 * while Update moves its volume and pitch towards targets taken from the bike's motor speed. The
 * flags are static, so other classes can set them without the instance, and Awake puts them back
 * to their defaults.
 */
#include "game/audio/MusicManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/audio/GameClips.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using engine::AudioSource;
using engine::GameObject;
using engine::Log;
using G = GlobalValuesManager;

MusicManager* MusicManager::instance = nullptr;
bool MusicManager::canPlayEngineSound = true;
bool MusicManager::hasPlayEngineSound = false;
bool MusicManager::hasPlayBrakeSound = false;
bool MusicManager::canPlayBrakeSound = false;
bool MusicManager::hasLoudSound = false;
bool MusicManager::flipSoundChange = false;
bool MusicManager::shouldLowEngineSound = false;
bool MusicManager::hasCounting = false;

namespace {
// The initialiser runs at program start purely for its side effect of registering the reset;
// nothing reads the value.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&MusicManager::ResetStatics);
}  // namespace

MusicManager::MusicManager() = default;

MusicManager::~MusicManager() {
    // A later manager may have taken over the pointer in its Awake, and destroying the older one
    // must not clear it.
    if (instance == this) instance = nullptr;
}

void MusicManager::ResetStatics() {
    instance = nullptr;
    ResetFlags();
}

void MusicManager::ResetFlags() {
    canPlayEngineSound = true;
    hasPlayEngineSound = hasPlayBrakeSound = canPlayBrakeSound = hasLoudSound = flipSoundChange = shouldLowEngineSound =
        hasCounting = false;
}

float MusicManager::EngineVolume() { return shouldLowEngineSound ? kLowEngineVolume : kEngineVolume; }

void MusicManager::Awake() {
    instance = this;
    ResetFlags();
    GameObject::DontDestroyOnLoad(gameObject());
}

void MusicManager::Start() {
    targetPitch = kIdlePitch;
    targetVolume = EngineVolume();
    Invoke("PlayBkMusic", kMusicDelay, [this] { PlayBkMusic(); });
}

// Returns a reference, so a vector handed out by clipList has to stay alive and unchanged while
// the caller uses the clip.
const engine::AudioClipPtr& MusicManager::Clip(int index) const {
    // The game's own clips, each made when it first plays unless it is made already; where nothing
    // is heard only their lengths.
    if (!clipList) return engine::Audio::Backend().Audible() ? GameClip(index) : SilentGameClip(index);
    const std::vector<engine::AudioClipPtr>& clips = clipList();
    if (index < 0 || static_cast<size_t>(index) >= clips.size()) {
        throw std::out_of_range("MusicManager: sound " + std::to_string(index) + " is outside the clip list of " +
                                std::to_string(clips.size()));
    }
    return clips[static_cast<size_t>(index)];
}

// ---- players ----

AudioSource* MusicManager::PlayerOf(const engine::Handle<GameObject>& object) {
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

// Handles three states: a player exists and is reused with whatever settings it last had; the
// object exists without a player and gets one; or there is no object and both are made. A
// non-persistent object goes with its scene, which empties the handle, so the next call builds a
// new one.
AudioSource& MusicManager::SinglePlayer(engine::Handle<GameObject>& object, const char* name, bool persistent) {
    if (AudioSource* player = PlayerOf(object)) return *player;
    if (!object) {
        object = &GameObject::Create(name);
        if (persistent) GameObject::DontDestroyOnLoad(*object);
    }
    return object->AddComponent<AudioSource>();
}

AudioSource& MusicManager::NewPlayer(engine::Handle<GameObject>& object, const char* name) {
    if (!object) object = &GameObject::Create(name);
    return object->AddComponent<AudioSource>();
}

// ---- music and effects ----

void MusicManager::PlayBkMusic() {
    if (!G::musicOn) return;
    // The clip is fetched before the player here and in the other play methods, so an index that
    // throws leaves no silent object behind.
    const engine::AudioClipPtr& clip = Clip(kMusic);
    AudioSource& player = SinglePlayer(bkMusicObj, "BkMusic", true);
    bkMusic = &player;
    player.clip = clip;
    player.SetLoop(true);
    player.SetVolume(kMusicVolume);
    player.Play();
}

void MusicManager::PauseBKMusic() {
    if (bkMusic) bkMusic->Pause();
}

void MusicManager::StopBKMusic() {
    if (bkMusic) bkMusic->Stop();
}

void MusicManager::PlayClickSound() {
    if (!G::soundOn) return;
    const engine::AudioClipPtr& clip = Clip(kClick);
    AudioSource& player = SinglePlayer(clickSoundObj, "ClickSound", true);
    clickSound = &player;
    player.clip = clip;
    player.Play();
}

void MusicManager::PlaySound(int id, bool loop, float volume) {
    if (!G::soundOn) return;
    int clipIndex = id;
    if (id == kCountdown) {
        volume = kCountdownVolume;
    } else if (id == kCrash) {
        // Picks 9, 10 or 11, as 9 + 3 - 1 = 11 and the range includes both ends. Only id 9 itself
        // is varied; a caller passing 10 or 11 gets exactly that clip at its own volume.
        clipIndex = engine::Random::RangeInclusive(kCrash, kCrash + kCrashVariants - 1);
        volume = 1;
    } else if (id == kStar) {
        volume = kStarVolume;
    }
    const engine::AudioClipPtr& clip = Clip(clipIndex);
    AudioSource& player = NewPlayer(soundObj, "Sound");
    player.clip = clip;
    player.SetLoop(loop);
    player.SetVolume(volume);
    player.Play();
}

void MusicManager::PauseSound() {
    if (AudioSource* first = PlayerOf(soundObj)) first->SetLoop(false);
}

void MusicManager::PlayCoinCountingSound(int id, bool loop, float continueTime) {
    if (!G::soundOn) return;
    const engine::AudioClipPtr& clip = Clip(id);
    AudioSource& player = NewPlayer(coinCountingObj, "coinCounting");
    coinCountingSound = &player;
    player.clip = clip;
    player.SetLoop(loop);
    player.Play();
    Invoke("StopCoinCounting", continueTime, [this] {
        if (coinCountingSound) coinCountingSound->SetLoop(false);
    });
}

void MusicManager::PlayLoudSound(int id, bool loop) {
    // Flips and air sounds share this one gate. It is closed only after a sound has really
    // started, so a call turned away below, while the over panel shows, doesn't use it up.
    if (!G::soundOn || hasLoudSound) return;
    engine::AudioClipPtr clip;
    if (id == kFlip) {
        if (G::isOverPanelShow) return;
        Log::Info("播放翻滚音效");
        // With the flag at its initial false, the first flip plays 18, the next 12, then 18 again.
        clip = Clip(flipSoundChange ? kFlip : kFlipOther);
        flipSoundChange = !flipSoundChange;
    } else if (id == kInAir) {
        if (G::isOverPanelShow) return;
        Log::Info("播放空中音效");
        clip = Clip(kInAir);
    }
    AudioSource& player = SinglePlayer(characterSoundObj, "CharacterSoundObj", true);
    characterSound = &player;
    if (clip) player.clip = clip;  // any other id plays the previous clip again
    player.SetLoop(loop);
    player.Play();
    hasLoudSound = true;
}

void MusicManager::MutePlayerLoudSound() {
    Log::Info("静音");
    if (characterSound) characterSound->Stop();
}

void MusicManager::PlayDangQiSpeedUpSound(int id) {
    if (!G::soundOn || G::isOverPanelShow) return;
    Log::Info("播放空中音效");
    const engine::AudioClipPtr& clip = Clip(id);
    AudioSource& player = SinglePlayer(dangQiSpeedUpSoundObj, "dangQiSpeedUpSoundObj", true);
    dangQiSpeedUpSound = &player;
    player.clip = clip;
    player.SetLoop(false);
    player.Play();
}

void MusicManager::MuteDangQiSpeedUpSound() {
    if (dangQiSpeedUpSound) dangQiSpeedUpSound->Stop();
}

void MusicManager::PlayCountingSound() {
    if (!G::soundOn) return;
    const engine::AudioClipPtr& clip = Clip(kTimeCounter);
    AudioSource& player = SinglePlayer(timeCounterObj, "TimeCounterSound", false);
    player.clip = clip;
    player.SetLoop(true);
    player.Play();
}

void MusicManager::PauseCountingSound() {
    // Ending the loop, rather than stopping the player, lets the tick in progress play to its end.
    if (AudioSource* player = PlayerOf(timeCounterObj)) player->SetLoop(false);
}

void MusicManager::MuteCounterSound() {
    if (AudioSource* player = PlayerOf(timeCounterObj)) player->SetMute(true);
}

void MusicManager::recoveyCounterSound() {
    if (AudioSource* player = PlayerOf(timeCounterObj)) player->SetMute(false);
}

void MusicManager::PlayHeartbeat() {
    if (!G::soundOn) return;
    const engine::AudioClipPtr& clip = Clip(kHeartbeat);
    AudioSource& player = SinglePlayer(heartbeatObj, "HeartbeatSound", false);
    player.clip = clip;
    player.SetLoop(true);
    player.Play();
}

void MusicManager::PauseHeatbeat() {
    if (AudioSource* player = PlayerOf(heartbeatObj)) player->SetLoop(false);
}

void MusicManager::PlayCheerSound() {
    if (!G::soundOn) return;
    Log::Info("播放庆祝音效");
    const engine::AudioClipPtr& clip = Clip(kCheer);
    AudioSource& player = SinglePlayer(cheerSoundObj, "cheerSoundObj", true);
    cheerSound = &player;
    player.clip = clip;
    // MuteCheerSound silences this same persistent player by setting its volume to 0, so each new
    // cheer has to raise it again.
    player.SetVolume(1);
    player.Play();
}

void MusicManager::MuteCheerSound() {
    Log::Info("静音");
    if (!cheerSoundObj) {
        Log::Error("cheerSoundObj为空");
    } else if (!cheerSound) {
        Log::Error("cheerSound为空");
    } else {
        cheerSound->SetVolume(0);
    }
}

// ---- engine and brake ----

const float* MusicManager::PlayerMotorSpeed() {
    // The lookup runs only while no living bike is cached. bikeMotorSpeed_ is a raw pointer into
    // data that lasts as long as the bike, so it is handed out only after the handle has been
    // tested, and a bike that has gone yields nullptr instead of a dangling read.
    if (!bike && findPlayerBike) {
        PlayerMotor found = findPlayerBike();
        bike = found.bike;
        bikeMotorSpeed_ = found.motorSpeed;
    }
    return bike ? bikeMotorSpeed_ : nullptr;
}

void MusicManager::PlayEngineSound() {
    if (!G::soundOn) return;
    if (!canPlayEngineSound && PlayerOf(engineObj)) return;
    if (!bike) {
        if (const float* speed = PlayerMotorSpeed()) motorSpeed = *speed;
    }
    // The clip is set and started only when there is no engine object yet. After MuteEngineSound
    // the player is still there at volume 0, so setting the flag below is enough: Update then
    // fades the volume back up.
    if (!engineObj) {
        const engine::AudioClipPtr& clip = Clip(kEngine);
        AudioSource& player = SinglePlayer(engineObj, "engineObj", false);
        player.clip = clip;
        player.SetLoop(true);
        player.SetVolume(EngineVolume());
        player.Play();
    }
    hasPlayEngineSound = true;
}

void MusicManager::MuteEngineSound() {
    // Both lines are needed: the volume cuts the sound at once, and the cleared flag makes Update
    // aim for 0 instead of fading it in again.
    if (AudioSource* player = PlayerOf(engineObj)) player->SetVolume(0);
    hasPlayEngineSound = false;
}

// Forgets the old bike and engine object without destroying either. The next PlayEngineSound then
// looks up the bike and creates a player of its own.
void MusicManager::RefreshEngineSound() {
    bike.Reset();
    engineObj.Reset();
    canPlayEngineSound = true;
}

void MusicManager::PlayEngineSoundBeforeStart() {
    // The object itself marks the sound as already played. It belongs to the scene, so the sound
    // can play again after the next load.
    if (!G::soundOn || engineBeforeStartObj) return;
    const engine::AudioClipPtr& clip = Clip(kEngineBeforeStart);
    AudioSource& player = SinglePlayer(engineBeforeStartObj, "engineBeforeStartObj", false);
    player.clip = clip;
    player.Play();
}

void MusicManager::MuteEngineSoundBeforeStart() {
    if (AudioSource* player = PlayerOf(engineBeforeStartObj)) player->SetMute(true);
}

void MusicManager::PlayBrakeSound() {
    // hasPlayBrakeSound lets callers ask every frame while braking without restarting the clip;
    // MuteBrakeSound clears it for the next braking.
    if (!G::soundOn || hasPlayBrakeSound || !canPlayBrakeSound) return;
    if (AudioSource* player = PlayerOf(brakeObj)) {
        player->SetMute(false);
        player->SetLoop(true);
        player->Play();
    } else {
        const engine::AudioClipPtr& clip = Clip(kBrake);
        AudioSource& first = SinglePlayer(brakeObj, "brakeObj", false);
        first.clip = clip;
        first.Play();
    }
    hasPlayBrakeSound = true;
}

void MusicManager::MuteBrakeSound() {
    if (AudioSource* player = PlayerOf(brakeObj)) player->SetMute(true);
    hasPlayBrakeSound = false;
}

// ---- every frame ----

void MusicManager::UpdateEngineSpeed() {
    if (!G::soundOn || !engineObj) return;
    // Without a bike the last known motorSpeed stays in use, so the pitch holds near its last
    // value instead of dropping.
    if (const float* speed = PlayerMotorSpeed()) {
        motorSpeed = *speed;
        motorSpeedJudge = std::trunc(motorSpeed);
    } else {
        Log::Error("Error in UpdateEngineSoundVolume: the player's bike is missing");
    }
    targetVolume = EngineVolume();
    // At 10000 deg/s the pitch is 10000 × 0.00008 + 0.8 = 1.6. The line reaches 15000 × 0.00008 +
    // 0.8 = 2 exactly at the limit, so the switch to the constant top pitch makes no audible step.
    targetPitch = motorSpeed < kEngineTopPitchSpeed ? motorSpeedJudge * kEnginePitchPerMotorSpeed + kEnginePitchAtRest
                                                    : kEngineTopPitch;
}

void MusicManager::Update() {
    const float dt = engine::Time::DeltaTime();
    // Time is counted only while the gate is closed, and the counter returns to 0 as it opens, so
    // the next rider sound gets a full 1.5 s.
    if (hasLoudSound) {
        countLoudSound += dt;
        if (countLoudSound > kLoudSoundGate) {
            countLoudSound = 0;
            hasLoudSound = false;
        }
    }

    motorSpeedJudge = engine::mathf::SmoothDamp(motorSpeedJudge, motorSpeed, velocity, smoothTime, dt);
    if (G::isSpeedUp) {
        UpdateEngineSpeed();
    } else {
        targetPitch = kIdlePitch;
        targetVolume = EngineVolume();
    }
    if (AudioSource* engineSound = PlayerOf(engineObj)) {
        // A muted engine stays silent until it is started again.
        const float volumeTarget = hasPlayEngineSound ? targetVolume : 0.0f;
        // Closes a share of the gap each frame: with dt = 0.02 and a speed of 2 that is 4%, so an
        // engine rising from 0 to 0.2 gains 0.008 in the first frame and ever less after that.
        engineSound->SetVolume(engine::mathf::Lerp(engineSound->volume(), volumeTarget, dt * volumeChangeSpeed));
        engineSound->SetPitch(engine::mathf::Lerp(engineSound->pitch(), targetPitch, dt * pitchChangeSpeed));
    }
}

}  // namespace game
