#pragma once

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ChallengeMsg;
class MatchPanel;

// The battle's screens on the ride canvas (after the flow's screens), hidden, by the names the
// game looks up: the lost-battle screen "FailPanel", the prize screen "PrizePanel" with its podium
// "PrizePlatform", the re-match intro "GameMatchPanel", the intro "MatchPanel" and the invitation
// "ChallengeMsg" between levels. The flow's win animation, revive offer and invitation are tied
// to them.
void BuildBattleScreens(engine::GameObject& canvas);

// The battle intro on any canvas (the menus open it from their battle button).
MatchPanel& BuildMatchScreen(engine::Transform& canvas);

// The battle invitation "ChallengeMsg" on the menus' canvas, hidden; accepting runs `accept`.
ChallengeMsg& BuildMenuInvitation(engine::Transform& canvas, std::function<void()> accept);

// Battle mode's lock screen "AIUnlockPanel" on the menus' canvas; unlocking opens `matchPanel`.
engine::GameObject& BuildBattleUnlockScreen(engine::Transform& canvas, engine::GameObject& matchPanel);

}  // namespace game
