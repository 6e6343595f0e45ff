/*
 * Handles what a chaser does to riders and to the warning sign. Enabling it starts a repeating
 * search for the player's head, its crash component and the sign. Update first puts the chaser
 * away if spawning has been stopped, then picks the sign's animation, size and the shared
 * engine-sound flag from the distance to the head. Once the stretch's checkpoint is crossed, the
 * sign is reset a single time. Touches come in separately and kill the player or an opponent.
 */
#include "game/track/hazards/SnowBall.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/Layers.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/hazards/TestSnowBallSpawn.h"
#include "game/track/hazards/WarnSighAni.h"
#include "game/vehicle/HeadCollisonEven.h"
#include "game/vehicle/RiderLookup.h"

namespace game {

using G = GlobalValuesManager;

void SnowBall::OnEnable() { FindRiders(); }

void SnowBall::FindRiders() {
    // This is the only way the retry loop ends, so the pass that finds the last piece still
    // schedules one more call. Pieces already found are kept.
    if (headCollisonEven && playerTrans && warnSign) return;
    if (!headCollisonEven) headCollisonEven = riders::PlayerHeadCrash();
    if (!playerTrans) {
        if (engine::Transform* head = riders::PlayerHead()) playerTrans = &head->gameObject();
    }
    if (!warnSign) {
        warnSign = FindWarnSign();
        if (warnSign) skeletonGraphic = warnSign->gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
    Invoke("FindRiders", riders::kLookupRetrySeconds, [this] { FindRiders(); });
}

void SnowBall::ChangedAni(const std::string& aniName, float timeScale) {
    if (!skeletonGraphic) return;
    // Update calls this every frame, so the animation is set only when its name changes, while the
    // speed is written each time.
    if (aniName != strAniName) {
        strAniName = aniName;
        skeletonGraphic->SetAnimation(aniName);
    }
    skeletonGraphic->timeScale = timeScale;
}

// One tween per change of size: the same look as scaling every frame, without a tween a frame.
void SnowBall::ScaleSign(float scale) {
    if (!warnSign || scale == signScale_) return;
    // This remembers the size asked for, not the size reached, so calls during the 0.2 s tween do
    // not start another.
    signScale_ = scale;
    engine::Tweens::Scale(warnSign->transform(), {scale, scale, 0}, kScaleSeconds);
}

void SnowBall::Update() {
    // After hitting the player the ball is left alone here, because HideBall puts it away 3 s
    // later.
    if (!G::isCanSpawnSnowBall && gameObject().activeSelf() && !hasCollidePlayer) {
        if (!isOrangutan) {
            gameObject().SetActive(false);
            return;
        }
        // The flag keeps the 2 s wait from scheduling a new hide every frame.
        if (!alreadyHide) {
            alreadyHide = true;
            Invoke("HideOrangutan", kHideOrangutanSeconds, [this] { HideOrangutan(); });
        }
    }
    if (!playerTrans) return;
    distance = engine::Vec3::Distance(playerTrans->transform().position(), transform().position());
    if (!TestSnowBallSpawn::StretchEnded(selfCheckPoint.Get())) {
        // Exactly 15 or 30 m changes nothing.
        if (distance < kNearDistance) {
            ChangedAni(kAlarmAnimation, kNearAnimationSpeed);
            MusicManager::shouldLowEngineSound = true;
            ScaleSign(kAlarmScale);
        } else if (distance > kNearDistance && distance < kFarDistance) {
            ChangedAni(kAlarmAnimation, 1);
            ScaleSign(kAlarmScale);
            MusicManager::shouldLowEngineSound = false;
        } else if (distance > kFarDistance) {
            ChangedAni(kIdleAnimation, 1);
            ScaleSign(1);
            MusicManager::shouldLowEngineSound = false;
        }
    } else {
        // MusicManager's flag is shared, so it is cleared once and then left to others instead of
        // being overwritten each frame.
        if (!shouldStopJudeeEngineSound) {
            shouldStopJudeeEngineSound = true;
            MusicManager::shouldLowEngineSound = false;
        }
        if (!hasFinish) {
            hasFinish = true;
            ScaleSign(1);
            ChangedAni(kIdleAnimation, 1);
        }
    }
    if (isFirstLevel && distance < kGuideDistance && GuidePanel && !G::isSpeedUp) GuidePanel->SetActive(true);
}

void SnowBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() == kPlayerLayer) {
        // A bike can touch with several colliders; the flag lets one hit count until HideBall
        // clears it.
        if (hasCollidePlayer) return;
        hasCollidePlayer = true;
        if (headCollisonEven) headCollisonEven->PlayerDie(true, kFailReason);
        Invoke("HideBall", kHideBallSeconds, [this] { HideBall(); });
    } else if (other.layer() == kEnemyLayer) {
        if (HeadCollisonEven* opponent = riders::OpponentHeadCrash(other)) opponent->AiDie();
    }
}

void SnowBall::HideBall() {
    hasCollidePlayer = false;
    gameObject().SetActive(false);
}

// The orangutan goes back to its parent's origin and its resting turn before it is switched off,
// and clearing alreadyHide lets a later stop hide it again.
void SnowBall::HideOrangutan() {
    transform().SetLocalPosition({});
    transform().SetLocalEulerAngles({0, 90, 0});
    gameObject().SetActive(false);
    alreadyHide = false;
}

}  // namespace game
