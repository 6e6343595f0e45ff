#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game::frontend {

// What the front end's screens share: the click, the coin counter, the coin
// fly-in, and leaving for a ride.
void Click();
// The balance on a counter, at most "999999".
void ShowCoins(const engine::Handle<engine::ui::Text>& counter);
// The coin fly-in under `parent` (none: the scene's root), from one object to another (as they
// stand on the screen); it pays nothing, `onLanded` runs when the coins arrive.
void FlyCoins(engine::Transform* parent, const engine::GameObject* from, const engine::GameObject* to,
              std::function<void()> onLanded);
// Counts a text from 0 up to `to` over `seconds` of game time, to the coin-counting sound, as the
// reward screens count their coins; the count stops with `owner`.
void CountUp(const engine::Handle<engine::ui::Text>& text, int to, float seconds,
             const std::shared_ptr<engine::LifeToken>& owner);
// Reports the level start (guarded) and loads the ride scene, as every way into a ride does.
void StartRide(int reportedLevel);
// A banner (and the interstitial if its remote switch is on) at the skin location, guarded.
void ShowSkinAds(std::string_view interstitialSwitch);

}  // namespace game::frontend
