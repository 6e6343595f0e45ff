/*
 * Assembles the skin-trial screen in code, from its full-screen root and card down to the carousel
 * page, the attribute bars, the two buttons and the message pop-ups. Each part the panel needs
 * later is stored in one of its handles as the part is made, so TrySkinPanel can fill in the
 * offered bike without searching the tree. The buttons call back into the panel through a handle,
 * and the finished screen is returned inactive.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/ScreenArt.h"
#include "game/frontend/AttributePanel.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/ScreenParts.h"
#include "game/frontend/TryPanelScrollView.h"
#include "game/frontend/TrySkinPanel.h"
#include "game/language/LanguageLocalization.h"

namespace game {

using Kind = ScreenArt::Kind;
namespace ui = engine::ui;
using namespace screens;
using frontend_layout::OnClick;

TrySkinPanel& BuildTrySkinScreen(engine::Transform& canvas) {
    constexpr engine::Vec2 kCard{1400, 780};
    ui::RectTransform& root = Cover("TrySkinPanel", canvas);
    auto& languages = root.gameObject().AddComponent<LanguageLocalization>();
    auto& navigator = root.gameObject().AddComponent<ui::FocusNavigator>();
    auto& panel = root.gameObject().AddComponent<TrySkinPanel>();
    Dim(root.transform());
    ui::RectTransform& body = Box("bk", root.transform(), kCard, {0, 10});
    Art("Card", body.transform(), Kind::Card, kCard, {}, kVideoButton);
    // The offset follows the card's height, 780 / 2 = 390, so resizing the card moves the ribbon
    // with it.
    ScreenArt& ribbon = Art("Ribbon", body.transform(), Kind::Ribbon, {900, 140}, {0, kCard.y / 2}, kVideoButton);
    Bilingual(languages, "Title", ribbon.transform(), "TRY A NEW BIKE", "试用新摩托车", 60, {800, 110}, {0, 8});
    // The offered bike on a carousel page: a drag pulls it aside and it glides back.
    const engine::Vec2 kPage{700, 650};
    ui::RectTransform& view = Box("TryScrollView", body.transform(), kPage, {-330, 60});
    // Alpha 0 keeps this image invisible while still giving the scroll view a graphic of its own.
    view.gameObject().AddComponent<ui::Image>().color = engine::Color{0, 0, 0, 0};
    auto& scroll = view.gameObject().AddComponent<ui::ScrollRect>();
    scroll.vertical = false;
    // Unrestricted sets no limit on the drag and has no spring of its own, so bringing the page
    // back is left to the carousel.
    scroll.movementType = ui::ScrollRect::MovementType::Unrestricted;
    ui::RectTransform& content = Box("Content", view.transform(), kPage);
    scroll.content = &content;
    scroll.viewport = &view;
    ui::RectTransform& page = Box("Page0", content.transform(), kPage);
    ScreenArt& bike = Art("TryBike", page.transform(), Kind::Bike, {620, 310}, {0, 30});
    panel.bikePicture = &bike;
    Bilingual(languages, "Hint", page.transform(), "Ride the next level on it!", "下一关就骑它！", 40, {620, 60},
              {0, -170}, kSoftText);
    // Made once its page is there: it takes the content's children as its pages.
    panel.carousel = &content.gameObject().AddComponent<TryPanelScrollView>();
    ui::RectTransform& bars = Box("AttributePanelTryScene", body.transform(), {500, 400}, {380, 60});
    auto& attributes = bars.gameObject().AddComponent<AttributePanel>();
    // Set before BuildBars, so that call already receives a panel marked as a trial.
    attributes.trial = true;
    frontend_layout::BuildBars(attributes, languages, bars.transform());
    panel.attributes = &attributes;
    // The button callbacks may outlive the panel. They hold a handle and test it, so a press after
    // the panel is gone does nothing.
    engine::Handle<TrySkinPanel> self(&panel);
    ui::Button& tryIt = PillButton(languages, "TryBtn", body.transform(), {460, 130}, {220, -280}, kVideoButton,
                                   Kind::Video, "TRY IT", "免费试用");
    OnClick(tryIt, [self] {
        if (self) self->TrySkin();
    });
    navigator.first = &tryIt;
    ui::Button& decline = PillButton(languages, "CloseBtn", body.transform(), {400, 110}, {-280, -280}, kQuietButton,
                                     Kind::Next, "NO, THANKS", "不用了");
    OnClick(decline, [self] {
        if (self) self->Close();
    });
    panel.CloseBtn = &decline.gameObject();
    panel.watchVideoSuccessMsg = &PopUp("watchVideoSuccessMsg", root.transform());
    panel.watchVideoFailMsg = &PopUp("watchVideoFailMsg", root.transform());
    // Activating the root is what presents the offer. The handles above must be filled by then:
    // ChooseBike skips a null one, and the choice is not made a second time on reopening.
    root.gameObject().SetActive(false);
    return panel;
}

}  // namespace game
