/*
 * Builds one bike island for a menu page as a slot with two stands of the same look. The first
 * carries the unlock offer, captions and video button; the second shows the bike with its name and
 * starts hidden. Components on the stand and the slot then decide at run time which one is seen.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/BikeArt.h"
#include "game/art/ScreenArt.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/ScreenParts.h"
#include "game/frontend/SkinIsland.h"
#include "game/language/LanguageLocalization.h"

namespace game::frontend_layout {

using engine::GameObject;
using engine::Vec2;
using Kind = ScreenArt::Kind;
namespace ui = engine::ui;
using namespace screens;

namespace {

constexpr Vec2 kIslandSize{380, 290};
constexpr Vec2 kIslandBike{250, 125};
// Taken as centres, the heights stack inside the card's ±145: caption 87 to 137, bike -42.5 to
// 82.5, button -134 to -50. Changing one size means checking its neighbours.
constexpr float kBikeY = 20;
constexpr float kCaptionY = 112;
constexpr Vec2 kVideoBtnSize{270, 84};
constexpr float kVideoButtonY = -92;

// "PASS LEVEL" and its number, in one language.
GameObject& Caption(std::string name, engine::Transform& island, std::string words) {
    ui::Text& text = Label(std::move(name), island, std::move(words), 34, {260, 50}, {-40, kCaptionY}, kSoftText);
    text.alignment = ui::Text::Anchor::MiddleRight;
    // SkinIsland finds this child by the name "NumberImg" and writes the number in Start, hence
    // the empty text. Relative to the words, their right edge is at 130 and the number's left edge
    // at 185 - 50 = 135, a gap of 5.
    ui::Text& number = Label("NumberImg", text.transform(), "", 40, {100, 50}, {185, 0}, kGoldText);
    number.alignment = ui::Text::Anchor::MiddleLeft;
    return text.gameObject();
}

// Shared by both stands, so the card and bike stay in place when one replaces the other.
ui::RectTransform& Stand(std::string name, engine::Transform& slot, int bike) {
    ui::RectTransform& stand = Box(std::move(name), slot, kIslandSize);
    Art("Card", stand.transform(), Kind::Card, kIslandSize, {}, kVideoButton);
    Art("Bike", stand.transform(), Kind::Bike, kIslandBike, {0, kBikeY}).bikeId = bike;
    return stand;
}

}  // namespace

GameObject& BuildSkinIsland(engine::Transform& page, LanguageLocalization& languages, const Parts& parts,
                            const IslandPlace& place) {
    const std::string bike = std::to_string(place.bike);
    ui::RectTransform& slot = Box("IslandSlot" + bike, page, kIslandSize, place.position, place.anchor);

    ui::RectTransform& stand = Stand("SkinIsland", slot.transform(), place.bike);
    auto& island = stand.gameObject().AddComponent<SkinIsland>();
    island.skinIndex = place.bike;
    island.needUnlockLevel = place.needUnlockLevel;
    // Dereferenced without a test because Stand adds a child of exactly this name; rename both
    // together.
    island.skinShowGo = &stand.transform().Find("Bike")->gameObject();
    island.watchVideoSuccessMsg = &parts.successMsg;
    island.watchVideoUnlockSuccessMsg = &parts.successMsg;
    island.watchVideoFailMsg = &parts.failMsg;
    GameObject& english = Caption("topTxt", stand.transform(), "PASS LEVEL");
    // SkinIsland looks this caption up by the name "TopCN", while the English one is passed to it
    // as a handle.
    GameObject& chinese = Caption("TopCN", stand.transform(), "通过关卡");
    languages.ENobjs.emplace_back(&english);
    languages.CNobjs.emplace_back(&chinese);
    island.topTxt = &english;
    ui::Button& video = PillButton(languages, "videoBtn", stand.transform(), kVideoBtnSize, {0, kVideoButtonY},
                                   kVideoButton, Kind::Video, "", "");
    island.videoBtn = &video.gameObject();
    // A placeholder until SkinIsland::Start writes the stored count.
    island.videoBtnTxt = &Label("videoBtnTxt", video.transform(), "0/3", 40, {150, 80}, {30, 2}, kText);
    engine::Handle<SkinIsland> self(&island);
    // The bike id is copied into the lambda, since place is a reference that may not outlive this
    // call.
    OnClick(video, [self, bike = place.bike] {
        if (self) self->WatchVideoToUnlockBike(bike);
    });

    ui::RectTransform& plain = Stand("SkinSelf", slot.transform(), place.bike);
    Label("Name", plain.transform(), BikePalette(place.bike).name, 34, {340, 50}, {0, kCaptionY}, kText);
    plain.gameObject().SetActive(false);
    // Sits on the slot, not on a stand: the first stand gets deactivated and the second starts
    // inactive, and neither could then run the Update that makes the swap.
    auto& copy = slot.gameObject().AddComponent<SkinIIslandCopy>();
    copy.skinIsland = &stand.gameObject();
    copy.skinself = &plain.gameObject();
    return slot.gameObject();
}

}  // namespace game::frontend_layout
