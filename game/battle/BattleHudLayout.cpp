/*
 * Builds the battle interface in code on the ride canvas and wires it to the components that drive
 * it. BuildBattleHud makes the RankMgr and the countdown first; the rank board and progress bar
 * are children of the InputPanel and are left out without one. RankBoard fills the RankMgr's list
 * of name labels, while ProgressBar ties each marker to a rider by object name. The InputPanel
 * then receives the board, the bar and the countdown.
 */
#include "game/battle/BattleHudLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/EnemyColorType.h"
#include "game/battle/MotorSchedule.h"
#include "game/battle/RankMgr.h"
#include "game/battle/RankTxt.h"
#include "game/battle/StartPanel.h"
#include "game/controls/InputPanel.h"
#include "game/controls/SpeedUpBtn.h"
#include "game/frontend/ScreenParts.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
using namespace screens;

// Canvas units on the 1920 × 1080 reference.
constexpr Vec2 kRankBoardAt{-170, -300};  // from the top-right corner
constexpr Vec2 kRankLine{280, 50};
constexpr float kBadge = 46;
constexpr Vec2 kBarAt{-270, -165};  // the bar's left end, from the top centre
constexpr Vec2 kBar{MotorSchedule::kBarLength + 40, 14};
constexpr float kMarker = 34;
constexpr int kCountdownFont = 300;

// Marker colours, in the order Player, Blue, Purple, Yellow, White.
constexpr engine::Color kMarkerColours[kBattleRiderCount] = {
    engine::Color::Bytes(255, 60, 60), engine::Color::Bytes(60, 130, 255), engine::Color::Bytes(170, 80, 230),
    engine::Color::Bytes(255, 210, 40), engine::Color::Bytes(245, 245, 245)};

ui::Image& Plate(GameObject& object, engine::Color colour,
                 ui::Image::Shape shape = ui::Image::Shape::RoundedRectangle) {
    auto& image = object.AddComponent<ui::Image>();
    image.color = colour;
    image.shape = shape;
    // These pictures, the countdown's mask included, let presses through to the controls beneath.
    image.raycastTarget = false;
    return image;
}

StartPanel& Countdown(engine::Transform& canvas) {
    ui::RectTransform& root = Cover(StartPanel::kObjectName, canvas);
    auto& panel = root.gameObject().AddComponent<StartPanel>();
    GameObject& mask = Cover("imageMask", root.transform()).gameObject();
    Plate(mask, engine::Color::Bytes(0, 0, 0, 90), ui::Image::Shape::Rectangle);
    panel.imageMask = &mask;
    // The three arrays are read with one index, so a picture added to one needs an entry in the
    // others and a higher loop bound.
    const char* pictures[] = {"3", "2", "1", "GO!"};
    engine::Handle<GameObject>* slots[] = {&panel.image3, &panel.image2, &panel.image1, &panel.imageGo};
    const char* names[] = {"image3", "image2", "image1", "imageGo"};
    for (int i = 0; i < 4; ++i) {
        ui::Text& label = Label(names[i], root.transform(), pictures[i], kCountdownFont, {900, 400}, {0, 80},
                                i == 3 ? kGoButton : kGoldText);
        label.raycastTarget = false;
        *slots[i] = &label.gameObject();
        // Only the "3" is visible at first.
        label.gameObject().SetActive(i == 0);
    }
    return panel;
}

GameObject& RankBoard(engine::Transform& panel, RankMgr& ranking) {
    // With five riders the board is 300 by 270: the lines take 280 by 250 and a margin of 10 runs
    // round them.
    ui::RectTransform& board =
        Box("RankBG", panel, {kRankLine.x + 20, kRankLine.y * kBattleRiderCount + 20}, kRankBoardAt, {1, 1});
    Plate(board.gameObject(), engine::Color::Bytes(14, 20, 30, 150));
    for (int i = 0; i < kBattleRiderCount; ++i) {
        // Centres the lines on the board. With five riders the factor runs 2, 1, 0, -1, -2, so y
        // goes from 100 down to -100 and place 1 is on top.
        const float y = kRankLine.y * (static_cast<float>(kBattleRiderCount) / 2 - 0.5f - static_cast<float>(i));
        ui::RectTransform& line = Box("Rank" + std::to_string(i + 1), board.transform(), kRankLine, {0, y});
        auto& rank = line.gameObject().AddComponent<RankTxt>();
        ui::RectTransform& badge = Box("numberImg", line.transform(), {kBadge, kBadge}, {-kRankLine.x / 2 + 30, 0});
        rank.numberImg = &Plate(badge.gameObject(), kText, ui::Image::Shape::Ellipse);
        Label("Number", badge.transform(), std::to_string(i + 1), 30, {kBadge, kBadge}).raycastTarget = false;
        ui::Text& name = Label("Name", line.transform(), "", 34, {kRankLine.x - 80, kRankLine.y}, {30, 0});
        name.raycastTarget = false;
        rank.selfTxt = &name;
        ui::RectTransform& pointer = Box("LeftPointtriangle", line.transform(), {24, 24}, {-kRankLine.x / 2 - 18, 0});
        // Uses the player's colour, so the pointer matches the player's marker on the progress
        // bar.
        Plate(pointer.gameObject(), kMarkerColours[0], ui::Image::Shape::Ellipse);
        pointer.gameObject().SetActive(false);
        rank.LeftPointtriangle = &pointer.gameObject();
        // Order matters: entry i of textSum is the name label of place i + 1.
        ranking.textSum.emplace_back(&name);
    }
    return board.gameObject();
}

GameObject& ProgressBar(engine::Transform& panel) {
    // kBarAt is the bar's left end while Box places the centre, so half the width is added.
    ui::RectTransform& bar = Box("Schedule", panel, kBar, kBarAt + Vec2{kBar.x / 2, 0}, {0.5f, 1});
    Plate(bar.gameObject(), engine::Color::Bytes(14, 20, 30, 170));
    // Half the width from the centre puts the flag at the bar's right end.
    ui::RectTransform& flag = Box("FinishFlag", bar.transform(), {14, 44}, {kBar.x / 2, 0});
    Plate(flag.gameObject(), kGoldText, ui::Image::Shape::Rectangle);
    // Drawn back to front: the player's marker over the others.
    for (int i = kBattleRiderCount - 1; i >= 0; --i) {
        // The player takes index 0 here but is not in kOpponentKeys, hence i - 1: marker 1, the
        // blue one, goes with the first key.
        const std::string_view key = i == 0 ? std::string_view("BikeAndCharacter") : kOpponentKeys[i - 1];
        // The anchor is the middle of the bar's left edge, so kBarStart is counted from there.
        ui::RectTransform& marker = Box("Marker" + std::string(i == 0 ? "Player" : key), bar.transform(),
                                        {kMarker, kMarker}, {MotorSchedule::kBarStart, 0}, {0, 0.5f});
        Plate(marker.gameObject(), kMarkerColours[i], ui::Image::Shape::Ellipse);
        // This must equal the name BuildContainer gives the unit; renaming a rider there means
        // changing it here too.
        marker.gameObject().AddComponent<MotorSchedule>().bikeName = std::string(key);
    }
    return bar.gameObject();
}

}  // namespace

void BuildBattleHud(GameObject& canvas) {
    auto& ranking = GameObject::Create(RankMgr::kObjectName).AddComponent<RankMgr>();
    engine::Transform* panelObject = canvas.transform().Find("InputPanel");
    InputPanel* inputPanel = panelObject ? panelObject->gameObject().GetComponent<InputPanel>() : nullptr;
    // Made before the InputPanel check, so a canvas without controls still gets its countdown.
    StartPanel& countdown = Countdown(canvas.transform());
    if (!inputPanel) return;
    inputPanel->RankBG = &RankBoard(*panelObject, ranking);
    inputPanel->Schedule = &ProgressBar(*panelObject);
    inputPanel->startPanel = &countdown;
    // The throttle is tied to the same countdown as the panel. Both the button object and its
    // SpeedUpBtn are optional.
    if (inputPanel->SpeedUpBtnObj) {
        if (auto* throttle = inputPanel->SpeedUpBtnObj->GetComponent<SpeedUpBtn>()) throttle->startPanel = &countdown;
    }
}

}  // namespace game
