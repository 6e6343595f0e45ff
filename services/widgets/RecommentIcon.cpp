/*
 * Rocks a background object by its z angle frame by frame and answers button presses. Awake routes
 * button names to OnBtnClickListener, while Update owns the swing state and hands each rest to a
 * QmTimer timeout that starts the next burst. Both callbacks hold a Handle rather than a bare
 * pointer, so one that comes after the component is gone does nothing.
 */
#include "services/widgets/RecommentIcon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/QmCommon.h"
#include "services/timer/QmTimer.h"
#include "services/widgets/NamedButtons.h"

namespace services {

void RecommentIcon::Awake() {
    ListenToButtons(gameObject(), [self = engine::Handle<RecommentIcon>(this)](const std::string& name) {
        if (RecommentIcon* icon = self.Get()) icon->OnBtnClickListener(name);
    });
}

void RecommentIcon::Start() {
    if (engine::ui::Text* title = txtTitle.Get()) title->text = gameTitle;
}

void RecommentIcon::OnEnable() {
    if (engine::GameObject* background = backGround.Get(); background && !background->activeSelf())
        background->SetActive(true);
}

void RecommentIcon::Update() {
    if (isRotate) {
        // With the defaults the angle runs 0, -2, -4, turns there, then climbs to 4 and turns
        // again: the limit of 3 is checked after the step, so a swing overshoots it.
        if (dirZ == 1) {
            dirZ_angle += ra_speed;
            if (dirZ_angle > static_cast<float>(maxRotate)) dirZ = 0;
        } else {
            dirZ_angle -= ra_speed;
            if (dirZ_angle < -static_cast<float>(maxRotate)) {
                dirZ = 1;
                if (++count >= kSwingsPerBurst) {
                    isRotate = false;
                    QmTimer::SetTimeout(kRestSeconds, [self = engine::Handle<RecommentIcon>(this)] {
                        if (RecommentIcon* icon = self.Get()) {
                            icon->count = 0;
                            icon->isRotate = true;
                        }
                    });
                }
            }
        }
    } else if (dirZ_angle < 0) {
        // A burst ends past the negative limit, so the rest only has to climb: -4, -2, 0, with min
        // stopping it at level.
        dirZ_angle = std::min(0.f, dirZ_angle + ra_speed);
    }
    if (engine::GameObject* background = backGround.Get())
        background->transform().SetLocalEulerAngles({0, 0, dirZ_angle});
}

void RecommentIcon::OnBtnClickListener(const std::string& btnName) {
    if (btnName == "BtnClose") {
        if (engine::GameObject* background = backGround.Get()) background->SetActive(false);
        return;
    }
    if (btnName != "BtnDownLoad" && btnName != "BtnHideDownLoad") return;
    engine::Log::Info("点击了互推");
    // Without an id the press ends here, before the event is sent, so only presses that go on to
    // goMiniGame are reported.
    if (gameId.empty()) {
        engine::Log::Error("未设置跳转小游戏的appID");
        return;
    }
    QmGameAnalytics::EventWithName("点击了互推");
    QmCommon::goMiniGame(gameId);
}

}  // namespace services
