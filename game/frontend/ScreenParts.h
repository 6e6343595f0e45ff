#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "game/art/ScreenArt.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class LanguageLocalization;

// The building blocks of the game's screens, laid out in canvas units on the 1920 × 1080
// reference, and the slide every screen body makes.
namespace screens {

inline constexpr engine::Vec3 kShownPosition{0, 1, 0};       // a body in place
inline constexpr engine::Vec3 kHiddenPosition{0, -1100, 0};  // below the screen
inline constexpr float kSlideSeconds = 0.3f;
inline constexpr float kLongSlideSeconds = 0.6f;  // the level-complete screen
inline constexpr float kDimAlpha = 0.6f;

// Colours of the screens.
inline constexpr engine::Color kWinAccent = engine::Color::Bytes(255, 186, 40);
inline constexpr engine::Color kFailAccent = engine::Color::Bytes(232, 70, 64);
inline constexpr engine::Color kTimeAccent = engine::Color::Bytes(255, 140, 40);
inline constexpr engine::Color kPauseAccent = engine::Color::Bytes(84, 170, 255);
inline constexpr engine::Color kGoButton = engine::Color::Bytes(70, 196, 96);
inline constexpr engine::Color kVideoButton = engine::Color::Bytes(255, 150, 36);
inline constexpr engine::Color kQuietButton = engine::Color::Bytes(96, 110, 136);
inline constexpr engine::Color kText = engine::Color::Bytes(250, 250, 252);
inline constexpr engine::Color kSoftText = engine::Color::Bytes(190, 200, 220);
inline constexpr engine::Color kGoldText = engine::Color::Bytes(255, 214, 80);

// A child box of that size at a position from the parent's centre (or from `anchor`).
engine::ui::RectTransform& Box(std::string name, engine::Transform& parent, engine::Vec2 size,
                               engine::Vec2 position = {}, engine::Vec2 anchor = {0.5f, 0.5f});
// A full-size child that covers its parent.
engine::ui::RectTransform& Cover(std::string name, engine::Transform& parent);
ScreenArt& Art(std::string name, engine::Transform& parent, ScreenArt::Kind kind, engine::Vec2 size,
               engine::Vec2 position = {}, engine::Color accent = kWinAccent);
// A dark layer over everything under it that takes the pointers meant for what lies below.
engine::GameObject& Dim(engine::Transform& parent, std::string name = "Mask");
engine::ui::Text& Label(std::string name, engine::Transform& parent, std::string text, int fontSize, engine::Vec2 size,
                        engine::Vec2 position = {}, engine::Color color = kText);
// Two labels in one place, "<name>" in English and "<name>CN" in Chinese, entered in the screen's
// language switch; returns the English one (the Chinese one is its next sibling).
engine::ui::Text& Bilingual(LanguageLocalization& languages, const std::string& name, engine::Transform& parent,
                            std::string_view english, std::string_view chinese, int fontSize, engine::Vec2 size,
                            engine::Vec2 position = {}, engine::Color color = kText);
// The Chinese label of a pair made by Bilingual, from its English one.
engine::ui::Text* ChineseTwin(const engine::ui::Text& english);
// Sets the text of a pair made by Bilingual.
void SetBilingual(engine::ui::Text& english, const std::string& englishText, const std::string& chineseText);
// A pill button with a glyph on the left and a caption in both languages.
engine::ui::Button& PillButton(LanguageLocalization& languages, std::string name, engine::Transform& parent,
                               engine::Vec2 size, engine::Vec2 position, engine::Color color, ScreenArt::Kind glyph,
                               std::string_view english, std::string_view chinese);
// Under a result screen's card: watches the run just made. Hidden until its screen knows there is
// one; whoever wires the watch gives it its click.
engine::ui::Button& WatchRunButton(LanguageLocalization& languages, engine::Transform& card, engine::Vec2 cardSize);
// A round button with a glyph alone.
engine::ui::Button& RoundButton(std::string name, engine::Transform& parent, float size, engine::Vec2 position,
                                engine::Color color, ScreenArt::Kind glyph);
// Where a family of card screens puts its card, and how wide its ribbon title is.
struct CardStyle {
    float ribbonShare;    // of the card's width
    engine::Vec2 centre;  // canvas units from the screen's middle
};

// A hidden full-screen panel: its language switch, its dim "Mask" and its card "bk" with a ribbon title.
struct CardScreen {
    engine::ui::RectTransform& root;
    engine::GameObject& mask;
    engine::GameObject& body;
    LanguageLocalization& languages;
};
CardScreen BuildCardScreen(engine::Transform& canvas, std::string name, engine::Vec2 cardSize, engine::Color accent,
                           std::string_view english, std::string_view chinese, const CardStyle& style);
// A message pop-up (MsgPanel) across the top of the screen, hidden.
engine::GameObject& PopUp(std::string name, engine::Transform& canvas);

// The slides of a screen body, on game time unless `unscaled` (a paused game).
void SlideIn(engine::GameObject& body, float seconds = kSlideSeconds, bool unscaled = false);
void SlideOut(engine::GameObject& body, float seconds = kSlideSeconds, bool unscaled = false);
// Puts a body out of sight, where SlideIn starts.
void PlaceHidden(engine::GameObject& body);

// The balance as the screens show it: at most "999999".
std::string CoinText(int coins);

}  // namespace screens
}  // namespace game
