/*
 * Replays the best run's recorded poses on pale copies of the player's drawn pieces and shows how
 * far ahead or behind the player is at each checkpoint. LateUpdate first retries Build until the
 * player's unit exists; from then on it poses the copies for the current frame, compares times
 * when the bike passes the next checkpoint, and advances the frame count. ShowGap puts the result
 * on screen, and Update runs down its display time and handles the key.
 */
#include "game/replay/Ghost.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/track/markers/Finish.h"
#include "game/track/markers/RevivePoint.h"
#include "game/vehicle/RiderLookup.h"

namespace game {
namespace {

constexpr engine::Vec2 kGapSize{600, 90};      // canvas units
constexpr engine::Vec2 kGapPosition{0, -330};  // from the top edge's middle, under the level title
constexpr int kGapFontSize = 60;
constexpr engine::Color kAhead = engine::Color::Bytes(120, 235, 140);
constexpr engine::Color kBehind = engine::Color::Bytes(255, 130, 110);

}  // namespace

Ghost& Ghost::Attach(std::shared_ptr<const BestRun> best) {
    auto& ghost = engine::GameObject::Create("Ghost").AddComponent<Ghost>();
    ghost.best_ = std::move(best);
    return ghost;
}

// The copy of each piece the track names, from the player's own unit (its art, not its bodies).
bool Ghost::Build() {
    engine::GameObject* unit = riders::PlayerUnit();
    if (!unit) return false;
    // One copy is made for each part, even when the unit has no such piece (it then has no mesh),
    // so that pieces_[i] stays the copy of parts[i]. LateUpdate relies on this shared index.
    for (const GhostTrack::Part& part : best_->ghost.parts) {
        engine::GameObject& copy = engine::GameObject::Create("GhostPiece", &transform());
        auto& renderer = copy.AddComponent<engine::MeshRenderer>();
        if (engine::Transform* piece = unit->transform().Find(part.path)) {
            if (auto* art = piece->gameObject().GetComponent<engine::MeshRenderer>()) {
                renderer.mesh = art->mesh;
                // Taken along with the mesh because the player's own mesh may not have been made
                // yet.
                renderer.makeMesh = art->makeMesh;
                renderer.sortingOrder = art->sortingOrder;
            }
        }
        renderer.color = engine::Color::White().WithAlpha(kAlpha);
        pieces_.emplace_back(&copy);
    }
    // If the track has no such part this is parts.size(), for which SecondsToReach gives -1, so no
    // gap is ever shown.
    gapPart_ = best_->ghost.PartNamed(kGapPiece);
    if (engine::Transform* bike = unit->transform().Find(kGapPiece)) playerBike_ = &bike->gameObject();
    for (RevivePoint* point : engine::FindObjectsOfType<RevivePoint>(false))
        checkpoints_.push_back(point->transform().position().x);
    for (auto* finish : engine::FindObjectsOfType<Finish>(false))
        checkpoints_.push_back(finish->transform().position().x);
    // LateUpdate waits for one checkpoint at a time by index, so they must be in order of x; the
    // finish is sorted in with the revive points.
    std::sort(checkpoints_.begin(), checkpoints_.end());
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
        engine::ui::RectTransform& box = engine::ui::CreateRect("GhostGap", canvas->transform(), kGapSize);
        box.anchorMin = box.anchorMax = {0.5f, 1};
        box.SetAnchoredPosition(kGapPosition);
        auto& text = box.gameObject().AddComponent<engine::ui::Text>();
        text.fontSize = kGapFontSize;
        text.fontStyle = engine::ui::Text::Style::Bold;
        text.alignment = engine::ui::Text::Anchor::MiddleCenter;
        text.horizontalOverflow = engine::ui::Text::HorizontalOverflow::Overflow;
        text.outline = true;
        text.raycastTarget = false;
        box.gameObject().SetActive(false);
        gapText_ = &text;
    }
    return true;
}

void Ghost::Update() {
    if (engine::Input::GetKeyDown("g")) {
        shown_ = !shown_;
        // Hidden copies are still moved by LateUpdate, so they reappear where the best run is by
        // then.
        for (auto& piece : pieces_) {
            if (piece) piece->SetActive(shown_);
        }
    }
    if (gapText_ && gapShownFor_ > 0) {
        gapShownFor_ -= engine::Time::DeltaTime();
        if (gapShownFor_ <= 0) gapText_->gameObject().SetActive(false);
    }
}

void Ghost::LateUpdate() {
    if (pieces_.empty()) {
        lookAgainIn_ -= engine::Time::DeltaTime();
        // Build is not tried while the wait is positive. A failed try sets the wait to 0.2 s,
        // about 12 frames at 60 a second, which spares a search of the scene on every frame.
        if (lookAgainIn_ > 0 || !Build()) {
            if (lookAgainIn_ <= 0) lookAgainIn_ = kPlayerLookRetry;
            return;
        }
    }
    const GhostTrack& track = best_->ghost;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (!pieces_[i]) continue;
        const GhostTrack::Pose pose = track.At(i, frames_);
        engine::Transform& t = pieces_[i]->transform();
        t.SetPosition({pose.x, pose.y, track.parts[i].z});
        t.SetRotation(engine::Quat::Euler(0, 0, pose.angle));
    }
    if (playerBike_ && nextCheckpoint_ < checkpoints_.size() &&
        playerBike_->transform().position().x >= checkpoints_[nextCheckpoint_]) {
        // Both times use the recorded frame time. At 1/60 s a frame, a player passing at frame 300
        // has 5 s; if the best run got there at frame 330, or 5.5 s, the gap is -0.50 s.
        const double best = track.SecondsToReach(gapPart_, checkpoints_[nextCheckpoint_], best_->replay.frameTime);
        const double now = frames_ * best_->replay.frameTime;
        // Moves on even when the best run never reached this x, so the later checkpoints still get
        // their turn.
        ++nextCheckpoint_;
        if (best >= 0) ShowGap(static_cast<float>(now - best));
    }
    // Frames of game time, as the track was sampled: a paused ride pauses its ghost.
    if (engine::Time::DeltaTime() > 0) frames_ += 1;
}

void Ghost::ShowGap(float gap) {
    // Kept before the text is looked for, so lastGap() also works in a scene without a canvas.
    lastGap_ = gap;
    if (!gapText_) return;
    char line[32];
    std::snprintf(line, sizeof line, "%+.2f s", gap);
    gapText_->text = line;
    gapText_->color = gap <= 0 ? kAhead : kBehind;
    gapText_->gameObject().SetActive(true);
    gapShownFor_ = kGapShownSeconds;
}

}  // namespace game
