/*
 * Restyles a rank line every frame according to whose name it currently holds.
 */
#include "game/battle/RankTxt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/RankMgr.h"

namespace game {

namespace {

constexpr engine::Color kPlayerText = engine::Color::Bytes(255, 0, 0);
constexpr engine::Color kPlayerBadge = engine::Color::Bytes(0, 255, 0);
constexpr engine::Color kOtherText = engine::Color::Bytes(255, 255, 255);
constexpr engine::Color kOtherBadge = engine::Color::Bytes(51, 136, 186);

}  // namespace

void RankTxt::Update() {
    if (!selfTxt) return;
    // Riders move between lines, so the text itself decides; both languages' player names must
    // match what RankMgr writes.
    const bool mine = selfTxt->text == RankMgr::kPlayerEnglish || selfTxt->text == RankMgr::kPlayerChinese;
    selfTxt->color = mine ? kPlayerText : kOtherText;
    if (numberImg) numberImg->color = mine ? kPlayerBadge : kOtherBadge;
    // Switches the pointer only on a change, which avoids a SetActive call every frame.
    if (LeftPointtriangle && LeftPointtriangle->activeSelf() != mine) LeftPointtriangle->SetActive(mine);
}

}  // namespace game
