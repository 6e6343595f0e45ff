#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class HeadCollisonEven;
class WarnSighAni;

// On a chaser (the ball or the orangutan): kills a rider it touches, puts itself away while the
// ride stops, and drives the warning sign by its distance to the player's head.
class SnowBall : public engine::Component {
public:
    static constexpr float kNearDistance = 15;  // m: the sign alarms fast
    static constexpr float kFarDistance = 30;   // m: beyond this the sign idles
    static constexpr float kNearAnimationSpeed = 1.5f;
    static constexpr float kAlarmScale = 1.5f;
    static constexpr float kScaleSeconds = 0.2f;
    static constexpr float kHideBallSeconds = 3;
    static constexpr float kHideOrangutanSeconds = 2;
    static constexpr float kGuideDistance = 5;  // m: the tutorial hint shows this close
    static constexpr const char* kAlarmAnimation = "animation2";
    static constexpr const char* kIdleAnimation = "daiji";
    static constexpr const char* kFailReason = "撞到滚球";

    engine::Handle<engine::GameObject> selfCheckPoint;
    bool isOrangutan = false;
    bool isFirstLevel = false;
    engine::Handle<engine::GameObject> GuidePanel;
    engine::Handle<HeadCollisonEven> headCollisonEven;
    engine::Handle<engine::GameObject> playerTrans;  // the player's head
    engine::Handle<WarnSighAni> warnSign;
    engine::Handle<engine::SkeletonAnimation> skeletonGraphic;
    std::string strAniName;
    bool hasCollidePlayer = false;
    bool shouldStopJudeeEngineSound = false;
    bool hasFinish = false;
    bool alreadyHide = false;
    float distance = 0;

    void ChangedAni(const std::string& aniName, float timeScale);
    void HideBall();
    void HideOrangutan();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void FindRiders();
    void ScaleSign(float scale);
    float signScale_ = 1;
};

}  // namespace game
