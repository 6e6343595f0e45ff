/*
 * Opens the guide panel when the player enters the trigger while the turn lesson is due, and
 * closes it once a clockwise turn is seen. hasTouch is set at that close and keeps both the
 * trigger and Update from acting again until Start clears it.
 */
#include "game/flow/GuidePoint.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/Prefs.h"
#include "game/Layers.h"
#include "game/replay/RideWatch.h"
#include "game/state/GlobalValuesManager.h"
#include "game/track/markers/TrackTriggerBox.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;

void GuidePoint::Awake() { ShapeStandingTrigger(gameObject(), {kTrackTriggerWidth, kTriggerHeight}); }

void GuidePoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.layer() != kPlayerLayer || hasTouch) return;
    if (!RideWatch::LessonsDue().turn) return;
    engine::Log::Info("时停");
    if (GuidePanel) GuidePanel->SetActive(true);
    // Written as the panel opens, before the turn is made; the stored 1 goes together with the
    // flag turned false.
    engine::Prefs::SetInt("firstTimePlayLevelTwo", 1);
    G::firstTimePlayLevelTwo = false;
}

void GuidePoint::Update() {
    // The panel has to be up, so a clockwise turn made before the trigger doesn't use up the
    // lesson.
    if (!G::IsRotatingCW || hasTouch || !GuidePanel || !GuidePanel->activeSelf()) return;
    const std::string event =
        "关卡:" + std::to_string(engine::Prefs::GetInt("CurrentLevel", 1)) + "用户点击新手指引-右旋转键";
    services::ServiceCall("guide event", [&event] { services::QmGameAnalytics::EventWithName(event); });
    hasTouch = true;
    GuidePanel->SetActive(false);
    engine::Time::SetTimeScale(1);
}

}  // namespace game
