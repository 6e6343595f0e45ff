#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The ride's interface canvas, "Canvas", laid out on the 1920 × 1080 reference: "InputPanel" with
// the clock ("Time" with "MinTxt", "SecondTxt", "MsecondTxt") at the top, the pause button
// ("StopBtn") at the top left, the turn buttons ("RotatingCCWBtn", "RotatingCWBtn") for the left
// thumb, the pedals ("BrakingBtn", "SpeedUpBtn") and the nitro button ("No2Btn" with "Mask",
// "ADImg", "OneImg") for the right. The buttons and the clock wait hidden for CanPlay. Over them,
// the level's title ("LevelTitle") as the ride starts.
engine::GameObject& BuildRideCanvas();

}  // namespace game
