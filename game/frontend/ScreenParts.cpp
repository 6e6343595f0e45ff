/*
 * Makes the pieces the game's screens are put together from, and the slides that bring a screen
 * body in and out. Everything rests on Box and Cover, which create the rectangles; Art, Dim and
 * Label add a graphic to one, and the buttons, cards and pop-ups combine those. Graphics ignore
 * pointers unless a builder turns that on, which happens for dim layers and button faces. Labels
 * in two languages are tied together only by their names, and several functions depend on that.
 */
#include "game/frontend/ScreenParts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/language/LanguageLocalization.h"
#include "game/state/MsgPanel.h"

namespace game::screens {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

constexpr int kMaxShownCoins = 999999;
constexpr float kGlyphShare = 0.62f;  // a glyph's size over its button's height
constexpr int kMinCaptionSize = 24;   // canvas units: the smallest a caption shrinks to
constexpr float kPopUpWidth = 900;
constexpr float kPopUpHeight = 110;
constexpr float kPopUpFromTop = 250;  // canvas units from the top edge to its middle
constexpr float kPressedDarkening = 0.8f;
// A card screen's ribbon title, in canvas units (the title's width is a share of the card's).
constexpr float kRibbonHeight = 140;
constexpr int kCardTitleSize = 60;
constexpr float kCardTitleShare = 0.6f;
constexpr float kCardTitleHeight = 110;
constexpr float kCardTitleLift = 8;  // above the ribbon's middle

}  // namespace

ui::RectTransform& Box(std::string name, engine::Transform& parent, Vec2 size, Vec2 position, Vec2 anchor) {
    ui::RectTransform& box = ui::CreateRect(std::move(name), parent, size);
    // Both anchor corners fall on one point, so the box keeps its size whatever its parent's, and
    // the position counts from that point.
    box.anchorMin = box.anchorMax = anchor;
    box.SetAnchoredPosition(position);
    return box;
}

ui::RectTransform& Cover(std::string name, engine::Transform& parent) {
    ui::RectTransform& box = ui::CreateRect(std::move(name), parent);
    box.StretchToParent();
    return box;
}

ScreenArt& Art(std::string name, engine::Transform& parent, ScreenArt::Kind kind, Vec2 size, Vec2 position,
               engine::Color accent) {
    ui::RectTransform& box = Box(std::move(name), parent, size, position);
    auto& art = box.gameObject().AddComponent<ScreenArt>();
    art.kind = kind;
    art.accent = accent;
    art.raycastTarget = false;
    return art;
}

GameObject& Dim(engine::Transform& parent, std::string name) {
    ui::RectTransform& box = Cover(std::move(name), parent);
    auto& image = box.gameObject().AddComponent<ui::Image>();
    image.color = engine::Color{0, 0, 0, kDimAlpha};
    // This is what keeps the buttons of the screen below from being pressed through the layer.
    image.raycastTarget = true;
    return box.gameObject();
}

ui::Text& Label(std::string name, engine::Transform& parent, std::string text, int fontSize, Vec2 size, Vec2 position,
                engine::Color color) {
    ui::RectTransform& box = Box(std::move(name), parent, size, position);
    auto& label = box.gameObject().AddComponent<ui::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.fontStyle = ui::Text::Style::Bold;
    label.alignment = ui::Text::Anchor::MiddleCenter;
    // Text longer than its box runs past the edges instead of being wrapped or cut, so a caller
    // that needs it to fit has to shrink it, as PillButton does.
    label.horizontalOverflow = ui::Text::HorizontalOverflow::Overflow;
    label.verticalOverflow = ui::Text::VerticalOverflow::Overflow;
    label.color = color;
    label.shadow = true;
    label.shadowOffset = {0, -3};
    label.shadowColor = engine::Color{0, 0, 0, 0.45f};
    label.raycastTarget = false;
    return label;
}

ui::Text& Bilingual(LanguageLocalization& languages, const std::string& name, engine::Transform& parent,
                    std::string_view english, std::string_view chinese, int fontSize, Vec2 size, Vec2 position,
                    engine::Color color) {
    ui::Text& en = Label(name, parent, std::string(english), fontSize, size, position, color);
    // The twin gets the same parent, box and style, and the name suffix is the only link
    // ChineseTwin can follow back to it.
    ui::Text& cn = Label(name + "CN", parent, std::string(chinese), fontSize, size, position, color);
    languages.ENobjs.emplace_back(&en.gameObject());
    languages.CNobjs.emplace_back(&cn.gameObject());
    return en;
}

// Searches the label's parent for its name plus "CN", so renaming or moving either label breaks
// the pair. The result is null when there is no parent, no such object or no text on it, and
// callers must check for that.
ui::Text* ChineseTwin(const ui::Text& english) {
    engine::Transform* parent = english.transform().parent();
    engine::Transform* chinese = parent ? parent->Find(english.gameObject().name() + "CN") : nullptr;
    return chinese ? chinese->gameObject().GetComponent<ui::Text>() : nullptr;
}

void SetBilingual(ui::Text& english, const std::string& englishText, const std::string& chineseText) {
    english.text = englishText;
    if (ui::Text* chinese = ChineseTwin(english)) chinese->text = chineseText;
}

namespace {

ui::Button& ButtonOn(ScreenArt& face) {
    // Art makes graphics that ignore pointers, so the face has to be switched on to be clicked.
    // The glyph and caption stay off and let the press reach it.
    face.raycastTarget = true;
    auto& button = face.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &face;
    button.colors.pressedColor = engine::Color::White().Scaled(kPressedDarkening);
    button.colors.highlightedColor = engine::Color::White();
    return button;
}

}  // namespace

// Sizes the glyph and both captions from the button's height. A 440 by 120 button gets a glyph of
// 74.4 centred at -154, so the caption may run from -116.8 to 184: 300.8 wide, centred at 33.6,
// starting at size 45.
ui::Button& PillButton(LanguageLocalization& languages, std::string name, engine::Transform& parent, Vec2 size,
                       Vec2 position, engine::Color color, ScreenArt::Kind glyph, std::string_view english,
                       std::string_view chinese) {
    ScreenArt& face = Art(std::move(name), parent, ScreenArt::Kind::Button, size, position, color);
    const float glyphSize = size.y * kGlyphShare;
    const float glyphX = -size.x / 2 + size.y * 0.55f;
    Art("Glyph", face.transform(), glyph, {glyphSize, glyphSize}, {glyphX, 2}, color);
    // The caption fills what the glyph leaves, up to a margin at the right end.
    const float left = glyphX + glyphSize / 2, right = size.x / 2 - size.y * 0.3f;
    const int fontSize = static_cast<int>(size.y * 0.38f);
    ui::Text& caption = Bilingual(languages, "Caption", face.transform(), english, chinese, fontSize,
                                  {right - left, size.y}, {(left + right) / 2, 2});
    // A caption too long for its place would run over the glyph: it takes a smaller size instead.
    for (ui::Text* text : {&caption, ChineseTwin(caption)}) {
        while (text && text->fontSize > kMinCaptionSize && text->PreferredSize().x > right - left) --text->fontSize;
    }
    return ButtonOn(face);
}

ui::Button& WatchRunButton(LanguageLocalization& languages, engine::Transform& card, engine::Vec2 cardSize) {
    constexpr engine::Vec2 kSize{340, 96};
    constexpr float kBelowCard = 70;
    // For a card 800 high the middle lands at -400 - 70 = -470, and the button's top at -422, 22
    // below the card.
    ui::Button& watch = PillButton(languages, "WatchBtn", card, kSize, {0, -cardSize.y / 2 - kBelowCard}, kQuietButton,
                                   ScreenArt::Kind::Play, "WATCH RUN", "观看回放");
    watch.gameObject().SetActive(false);
    return watch;
}

ui::Button& RoundButton(std::string name, engine::Transform& parent, float size, Vec2 position, engine::Color color,
                        ScreenArt::Kind glyph) {
    ScreenArt& face = Art(std::move(name), parent, ScreenArt::Kind::Button, {size, size}, position, color);
    Art("Glyph", face.transform(), glyph, {size * kGlyphShare, size * kGlyphShare}, {0, 2}, color);
    return ButtonOn(face);
}

// Puts together an inactive screen with the dim layer first and the card over it. The result holds
// references, so it may be used only as long as the objects it names exist.
CardScreen BuildCardScreen(engine::Transform& canvas, std::string name, Vec2 cardSize, engine::Color accent,
                           std::string_view english, std::string_view chinese, const CardStyle& style) {
    ui::RectTransform& root = Cover(std::move(name), canvas);
    auto& languages = root.gameObject().AddComponent<LanguageLocalization>();
    GameObject& mask = Dim(root.transform());
    ui::RectTransform& body = Box("bk", root.transform(), cardSize, style.centre);
    Art("Card", body.transform(), ScreenArt::Kind::Card, cardSize, {}, accent);
    // Centred on the card's top edge, so half of the ribbon rises above it.
    ScreenArt& ribbon = Art("Ribbon", body.transform(), ScreenArt::Kind::Ribbon,
                            {cardSize.x * style.ribbonShare, kRibbonHeight}, {0, cardSize.y / 2}, accent);
    Bilingual(languages, "Title", ribbon.transform(), english, chinese, kCardTitleSize,
              {cardSize.x * kCardTitleShare, kCardTitleHeight}, {0, kCardTitleLift});
    PlaceHidden(body.gameObject());
    root.gameObject().SetActive(false);
    return {root, mask, body.gameObject(), languages};
}

GameObject& PopUp(std::string name, engine::Transform& canvas) {
    // Anchored to the middle of the top edge, where down is negative: the plate spans 195 to 305
    // units below it.
    ui::RectTransform& box = Box(std::move(name), canvas, {kPopUpWidth, kPopUpHeight}, {0, -kPopUpFromTop}, {0.5f, 1});
    auto& plate = box.gameObject().AddComponent<ui::Image>();
    plate.shape = ui::Image::Shape::RoundedRectangle;
    plate.cornerRadius = kPopUpHeight / 2;
    plate.color = engine::Color::Bytes(14, 20, 32, 225);
    plate.raycastTarget = false;
    Label("Text", box.transform(), "", 46, {kPopUpWidth - 40, kPopUpHeight}, {}, kGoldText);
    box.gameObject().AddComponent<MsgPanel>();
    box.gameObject().SetActive(false);
    return box.gameObject();
}

// Moves the body to its place from wherever it is now, so a screen reopened halfway through
// closing turns back without a jump. The easing overshoots a little before it settles.
void SlideIn(GameObject& body, float seconds, bool unscaled) {
    engine::Tweens::Kill(body);
    engine::Tweens::LocalMove(body.transform(), kShownPosition, seconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(unscaled);
}

void SlideOut(GameObject& body, float seconds, bool unscaled) {
    // Without this an unfinished slide in would go on pulling the same body the other way. The
    // object stays active afterwards, so hiding it is up to the caller.
    engine::Tweens::Kill(body);
    engine::Tweens::LocalMove(body.transform(), kHiddenPosition, seconds)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(unscaled);
}

void PlaceHidden(GameObject& body) {
    // A slide still running would move the body away again on its next step, so it is stopped
    // before the position is set.
    engine::Tweens::Kill(body);
    body.transform().SetLocalPosition(kHiddenPosition);
}

// A negative balance shows as "0" and 1000000 as "999999"; only the text is limited, not the
// balance itself.
std::string CoinText(int coins) { return std::to_string(std::clamp(coins, 0, kMaxShownCoins)); }

}  // namespace game::screens
