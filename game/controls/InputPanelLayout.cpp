/*
 * Assembles the ride's canvas from small helpers: Box places a rectangle, Icon gives it a drawing,
 * and RoundButton, DriveButton and NitroButton stack these into finished controls. BuildRideCanvas
 * creates the InputPanel component first, because the pause listener and the nitro button refer to
 * it, then stores each finished object in the panel's handles. HeldControls is wired after the
 * buttons, since it looks up the SpeedUpBtn components on them. Clock and buttons are switched off
 * as they are built and come on through InputPanel::CanPlay.
 */
#include "game/controls/InputPanelLayout.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/art/ControlIcon.h"
#include "game/controls/HeldControls.h"
#include "game/controls/Imaginary.h"
#include "game/controls/InputPanel.h"
#include "game/controls/LevelTitle.h"
#include "game/controls/NitroOffer.h"
#include "game/controls/NoBtnMask.h"
#include "game/controls/SpeedUpBtn.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Canvas units on the 1920 × 1080 reference. The turn buttons sit under the left thumb, the pedals
// and the nitro button under the right, with room between them for a thumb to rock across.
constexpr float kMatchWidthOrHeight = 0.5f;  // wide and tall phones both keep the thumbs' reach
constexpr float kDriveButtonSize = 250;
constexpr float kThrottleSize = 280;
// The turn buttons stand 290 apart. Their faces are 250 wide, leaving 40 between them, and their
// touch circles are 280 wide, leaving 10.
constexpr Vec2 kCcwPosition{200, 200};  // from the bottom-left corner
constexpr Vec2 kCwPosition{490, 200};
constexpr Vec2 kBrakePosition{-500, 190};  // from the bottom-right corner
// Taken as centres, the pedals are about 301 apart, while their touch radii of 140 and 157 add up
// to about 297. A kTouchMargin above roughly 1.13 would make the two circles overlap, so check
// these positions when changing it or the sizes.
constexpr Vec2 kThrottlePosition{-200, 210};
constexpr float kNitroSize = 190;
constexpr Vec2 kNitroPosition{-215, 505};
constexpr float kPauseSize = 120;
constexpr Vec2 kPausePosition{100, -95};  // from the top-left corner
constexpr Vec2 kClockSize{440, 110};
constexpr Vec2 kClockPosition{0, -85};  // from the top edge's middle
constexpr int kClockFontSize = 66;
constexpr int kHundredthsFontSize = 46;
constexpr float kTouchMargin = 1.12f;  // hit circle beyond the drawn face
constexpr float kIconShare = 0.9f;     // glyph size over face size

const Color kThrottleAccent = Color::Bytes(84, 220, 110);
const Color kBrakeAccent = Color::Bytes(255, 84, 84);
const Color kTurnAccent = Color::Bytes(120, 200, 255);
const Color kNitroAccent = Color::Bytes(64, 170, 255);
const Color kPauseAccent = Color::Bytes(255, 255, 255, 200);
const Color kMaskColor = Color::Bytes(8, 12, 20, 170);
constexpr std::string_view kFreeBoostLabel = "1";  // the one free boost

ui::RectTransform& Box(std::string name, engine::Transform& parent, Vec2 size, Vec2 anchor, Vec2 position) {
    ui::RectTransform& box = ui::CreateRect(std::move(name), parent, size);
    // Equal anchors tie the box to a single point of its parent, so it keeps its given size on
    // every screen and the position counts from that point. (0, 0) is the parent's bottom left and
    // (1, 1) its top right.
    box.anchorMin = box.anchorMax = anchor;
    box.SetAnchoredPosition(position);
    return box;
}

// `hit` decides whether the drawing itself takes touches. Only the pause button passes true; the
// round buttons leave that to their separate touch circle.
ControlIcon& Icon(GameObject& object, ControlIcon::Kind kind, Color accent, bool hit) {
    auto& icon = object.AddComponent<ControlIcon>();
    icon.kind = kind;
    icon.accent = accent;
    icon.raycastTarget = hit;
    return icon;
}

// A round button: its face, the glyph on top and a touch circle a little larger than the face.
GameObject& RoundButton(std::string name, engine::Transform& panel, float size, Vec2 anchor, Vec2 position,
                        ControlIcon::Kind glyph, Color accent) {
    ui::RectTransform& box = Box(std::move(name), panel, {size, size}, anchor, position);
    GameObject& button = box.gameObject();
    Icon(button, ControlIcon::Kind::Face, accent, false);
    ui::RectTransform& art = Box("Icon", box.transform(), {size * kIconShare, size * kIconShare}, {0.5f, 0.5f}, {});
    Icon(art.gameObject(), glyph, accent, false);
    ui::RectTransform& touch =
        Box("Touch", box.transform(), {size * kTouchMargin, size * kTouchMargin}, {0.5f, 0.5f}, {});
    // Radius stays 0, so the circle is the one inscribed in this box: a face of 250 gets a box of
    // 280 and a hit radius of 140.
    touch.gameObject().AddComponent<Imaginary>().Circular = true;
    return button;
}

GameObject& DriveButton(std::string name, engine::Transform& panel, float size, Vec2 anchor, Vec2 position,
                        ControlIcon::Kind glyph, Color accent, SpeedUpBtn::Move move) {
    GameObject& button = RoundButton(std::move(name), panel, size, anchor, position, glyph, accent);
    // The four driving buttons share this code and differ only in looks, place and this value,
    // which tells the component which control it works.
    button.AddComponent<SpeedUpBtn>().moveEnum = move;
    button.SetActive(false);
    return button;
}

ui::Text& ClockText(std::string name, engine::Transform& clock, float x, int fontSize) {
    ui::RectTransform& box = Box(std::move(name), clock, {200, kClockSize.y}, {0.5f, 0.5f}, {x, 0});
    // Box placed the rectangle with its former pivot. With the pivot now on the left edge the
    // position is applied again, so that x marks where the text begins and the first digit holds
    // its place as the widths change.
    box.pivot = {0, 0.5f};
    box.SetAnchoredPosition({x, 0});
    auto& text = box.gameObject().AddComponent<ui::Text>();
    text.fontSize = fontSize;
    text.fontStyle = ui::Text::Style::Bold;
    text.alignment = ui::Text::Anchor::MiddleLeft;
    text.horizontalOverflow = ui::Text::HorizontalOverflow::Overflow;
    text.verticalOverflow = ui::Text::VerticalOverflow::Overflow;
    // No rim: on the dark plate it would not show, and the digits change every frame.
    text.raycastTarget = false;
    return text;
}

GameObject& NitroButton(engine::Transform& panel, InputPanel& inputPanel) {
    constexpr Vec2 kBottomRight{1, 0};
    GameObject& button =
        RoundButton("No2Btn", panel, kNitroSize, kBottomRight, kNitroPosition, ControlIcon::Kind::Nitro, kNitroAccent);
    // The Button is here for the click alone; with no transition it leaves the drawn face as it
    // is.
    button.AddComponent<ui::Button>().transition = ui::Selectable::Transition::None;
    auto& offer = button.AddComponent<NitroOffer>();

    // The cool-down: a dark sweep over the face that empties as the boost runs.
    ui::RectTransform& mask =
        Box("Mask", button.transform(), {kNitroSize * 0.92f, kNitroSize * 0.92f}, {0.5f, 0.5f}, {});
    auto& image = mask.gameObject().AddComponent<ui::Image>();
    image.shape = ui::Image::Shape::Ellipse;
    image.type = ui::Image::Type::Filled;
    // The sweep starts at the top and runs counter-clockwise, so as the amount falls the face
    // clears clockwise: at 0.75 the upper right quarter is free. It begins at 0, with nothing
    // covered. The mask is 0.92 of the face, about 175 of 190 units, which leaves a thin rim
    // uncovered.
    image.fillMethod = ui::Image::FillMethod::Radial360;
    image.fillOrigin = ui::Image::Top360;
    image.fillClockwise = false;
    image.SetFillAmount(0);
    image.color = kMaskColor;
    image.raycastTarget = false;
    mask.gameObject().AddComponent<NoBtnMask>().maskImg = &image;

    constexpr Vec2 kBadgeCorner{0.5f, 0.5f};
    // Both badges sit about 92 units from the centre, close to the face's radius of 95, so they
    // straddle its upper right rim. They nearly coincide, and InputPanel::Start hides one of them.
    ui::RectTransform& ad = Box("ADImg", button.transform(), {84, 54}, kBadgeCorner, {62, 68});
    Icon(ad.gameObject(), ControlIcon::Kind::VideoBadge, Color::White(), false);
    ui::RectTransform& one = Box("OneImg", button.transform(), {64, 64}, kBadgeCorner, {64, 66});
    Icon(one.gameObject(), ControlIcon::Kind::FreeBadge, Color::White(), false);
    ui::RectTransform& label = Box("Text", one.transform(), {64, 64}, {0.5f, 0.5f}, {});
    auto& text = label.gameObject().AddComponent<ui::Text>();
    text.text = std::string(kFreeBoostLabel);
    text.fontSize = 44;
    text.fontStyle = ui::Text::Style::Bold;
    text.alignment = ui::Text::Anchor::MiddleCenter;
    text.raycastTarget = false;

    // The panel and the offer get the same badge objects, so a change made through one is seen by
    // the other.
    inputPanel.adImg = &ad.gameObject();
    inputPanel.oneImg = &one.gameObject();
    offer.adImg = &ad.gameObject();
    offer.oneImg = &one.gameObject();
    offer.maskImg = &image;
    button.SetActive(false);
    return button;
}

}  // namespace

GameObject& BuildRideCanvas() {
    ui::Canvas& canvas = ui::CreateCanvas("Canvas");
    if (auto* scaler = canvas.gameObject().GetComponent<ui::CanvasScaler>())
        scaler->matchWidthOrHeight = kMatchWidthOrHeight;

    ui::RectTransform& panelBox = ui::CreateRect("InputPanel", canvas.transform());
    panelBox.StretchToParent();
    engine::Transform& panel = panelBox.transform();
    auto& inputPanel = panelBox.gameObject().AddComponent<InputPanel>();

    constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopLeft{0, 1}, kTop{0.5f, 1};
    using Kind = ControlIcon::Kind;
    using Move = SpeedUpBtn::Move;

    // The clock.
    ui::RectTransform& clock = Box("Time", panel, kClockSize, kTop, kClockPosition);
    Icon(clock.gameObject(), Kind::ClockPlate, Color::White(), false);
    // Across the plate, which runs from -220 to 220, the stopwatch covers -207 to -129. The three
    // texts then begin at -120, -12 and 96, in steps of 108.
    ui::RectTransform& watch = Box("Stopwatch", clock.transform(), {78, 78}, {0.5f, 0.5f}, {-168, 2});
    Icon(watch.gameObject(), Kind::Stopwatch, Color::White(), false);
    // This text is not stored in a handle here as the next two are. InputPanel::Awake finds it by
    // the path "Time/MinTxt", so renaming it or its parent means changing that path too.
    ClockText("MinTxt", clock.transform(), -120, kClockFontSize);
    inputPanel.secondTxt = &ClockText("SecondTxt", clock.transform(), -12, kClockFontSize);
    inputPanel.msecondTxt = &ClockText("MsecondTxt", clock.transform(), 96, kHundredthsFontSize);
    clock.gameObject().SetActive(false);
    inputPanel.TimeObj = &clock.gameObject();

    // The pause button.
    ui::RectTransform& pause = Box("StopBtn", panel, {kPauseSize, kPauseSize}, kTopLeft, kPausePosition);
    Icon(pause.gameObject(), Kind::Pause, kPauseAccent, true);
    auto& pauseButton = pause.gameObject().AddComponent<ui::Button>();
    // The listener keeps a handle and tests it at each click, so it does not depend on the panel
    // outliving the button.
    pauseButton.onClick.AddListener([panelRef = engine::Handle<InputPanel>(&inputPanel)] {
        if (panelRef) panelRef->StopBtnClick();
    });
    pause.gameObject().SetActive(false);
    inputPanel.StopBtnObj = &pause.gameObject();

    inputPanel.RotatingCCWBtnObj = &DriveButton("RotatingCCWBtn", panel, kDriveButtonSize, kBottomLeft, kCcwPosition,
                                                Kind::RotateCCW, kTurnAccent, Move::EnumisRotatingCCW);
    inputPanel.RotatingCWBtnObj = &DriveButton("RotatingCWBtn", panel, kDriveButtonSize, kBottomLeft, kCwPosition,
                                               Kind::RotateCW, kTurnAccent, Move::EnumisRotatingCW);
    inputPanel.BrakingBtnObj = &DriveButton("BrakingBtn", panel, kDriveButtonSize, kBottomRight, kBrakePosition,
                                            Kind::BrakePedal, kBrakeAccent, Move::EnumisBraking);
    inputPanel.SpeedUpBtnObj = &DriveButton("SpeedUpBtn", panel, kThrottleSize, kBottomRight, kThrottlePosition,
                                            Kind::ThrottlePedal, kThrottleAccent, Move::EnumisSpeedUp);
    inputPanel.No2BtnObj = &NitroButton(panel, inputPanel);

    auto& held = panelBox.gameObject().AddComponent<HeldControls>();
    // These lines read the handles filled just above, so the buttons must be built before this
    // point.
    held.throttle = inputPanel.SpeedUpBtnObj->GetComponent<SpeedUpBtn>();
    held.brake = inputPanel.BrakingBtnObj->GetComponent<SpeedUpBtn>();
    held.rotateCW = inputPanel.RotatingCWBtnObj->GetComponent<SpeedUpBtn>();
    held.rotateCCW = inputPanel.RotatingCCWBtnObj->GetComponent<SpeedUpBtn>();
    held.nitroButton = inputPanel.No2BtnObj;
    // The title hangs on the canvas, not on the panel, so switching the panel off does not take it
    // away. Being added after the panel, it also lies over it.
    BuildLevelTitle(canvas.transform());
    return canvas.gameObject();
}

}  // namespace game
