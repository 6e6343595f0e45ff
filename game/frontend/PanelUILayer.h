#pragma once

#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

enum class AniDir { Up = 0, Down = 1, Left = 2, Right = 3, Middle = 4 };

// Slides a panel in from one side of its parent and out to another, on unscaled time so that it
// also moves while the game is paused. Its object needs a RectTransform.
class PanelUILayer : public engine::Component {
public:
    static constexpr float kDefaultDuration = 0.2f;  // s

    float duration = kDefaultDuration;
    engine::Vec2 startPos, targetPos, endPos;  // anchored positions, canvas units
    AniDir enter = AniDir::Up;
    AniDir exit = AniDir::Down;
    engine::Ease easeIn = engine::Ease::InSine;
    engine::Ease easeOut = engine::Ease::OutSine;
    // Where each side lies: one whole parent box away from the middle.
    std::map<AniDir, engine::Vec2> AniDirDic;

    // Takes the sides from the parent's box as it is now and puts the panel at its start.
    void Init();
    void OpenPanel(std::function<void()> callback = {});
    void ClosePanel(std::function<void()> callback = {});
    engine::Vec2 GetStartPos() const { return startPos; }

protected:
    void Awake() override;

private:
    void FillDirections();
    void Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease, std::function<void()> callback);

    engine::Tween slide_;
    float progress_ = 0;
};

}  // namespace game
