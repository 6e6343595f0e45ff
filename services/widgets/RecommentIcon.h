#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace services {

// A cross-promotion icon that swings to draw the eye: six swings, a rest, six swings again.
// Pressing it reports "点击了互推" and opens the promoted game.
class RecommentIcon : public engine::Component {
public:
    static constexpr int kSwingsPerBurst = 6;
    static constexpr float kRestSeconds = 5;

    std::string gameId;
    std::string gameTitle;
    engine::Handle<engine::GameObject> backGround;
    engine::Handle<engine::ui::Text> txtTitle;

    float dirZ_angle = 0;  // degrees, the background's z angle
    float ra_speed = 2;    // degrees per frame
    int dirZ = 0;          // 0: swinging negative, 1: positive
    int maxRotate = 3;     // degrees
    int count = 0;         // swings completed
    bool isRotate = true;

    void OnBtnClickListener(const std::string& btnName);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace services
