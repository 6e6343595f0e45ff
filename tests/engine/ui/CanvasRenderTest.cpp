/*
 * Renders whole canvases into an offscreen 960 × 540 frame and inspects the resulting pixels. The
 * fixture joins an offscreen renderer, a render system and a canvas overlay; a test builds
 * interface objects, calls Render and reads LastFrame. Canvas positions count from the centre with
 * y upwards, while frame pixels count from the top-left with y downwards, so expected places are
 * halved and flipped. Text is judged by counting pixels near a colour, flat shapes by single
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasOverlay.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchFolder.h"

using namespace engine;
using namespace engine::ui;

namespace {

const Color kPanel = Color::Bytes(30, 60, 140);
const Color kRed = Color::Bytes(230, 40, 40);
const Color kYellow = Color::Bytes(250, 210, 40);

// Compares red, green and blue separately and ignores alpha. The default tolerance is 12 byte
// steps a channel, so a panel red of 30 matches from about 18 to 42.
bool Near(Color a, Color b, float tolerance = 12 / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Pixels of the frame inside a screen box (top-left origin) close to a colour.
int CountNear(const engine::Image& frame, Rect box, Color color, float tolerance = 12 / 255.0f) {
    int n = 0;
    // The right and bottom edges are left out, so a box of 600 × 80 visits exactly 48,000 pixels.
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x)
            n += Near(frame.ColorAt(x, y), color, tolerance) ? 1 : 0;
    }
    return n;
}

// Half the reference resolution: every canvas unit is half a pixel.
class CanvasRenderTest : public support::EngineFixture {
protected:
    void SetUp() override { system.AddOverlay(&overlay); }
    // The overlay is declared last and so destroyed first; taking it off here keeps the system
    // from holding a pointer to a destroyed object.
    void TearDown() override { system.RemoveOverlay(&overlay); }

    OffscreenRenderer renderer{960, 540};
    // Built on the renderer above, so it must stay declared after it: members are constructed in
    // order of declaration and destroyed in reverse.
    RenderSystem system{renderer};
    CanvasOverlay overlay;
};

TEST_F(CanvasRenderTest, DrawsPanelsTextInEnglishAndChineseAndAFilledImage) {
    // Checked first, so that a missing font is reported as such and not as missing glyphs.
    ASSERT_TRUE(Font::Available()) << "the interface font " << Font::Path() << " is missing";
    Canvas& canvas = CreateCanvas("Canvas");

    RectTransform& panel = CreateRect("Panel", canvas.transform(), {1600, 900});
    // The prefix is needed: both namespaces are in use and each has an Image, one a widget and the
    // other a pixel buffer.
    auto& panelImage = panel.gameObject().AddComponent<ui::Image>();
    panelImage.color = kPanel;
    panelImage.shape = ui::Image::Shape::RoundedRectangle;
    panelImage.cornerRadius = 60;

    RectTransform& english = CreateRect("English", panel.transform(), {1200, 160});
    english.SetAnchoredPosition({0, 280});
    auto& englishText = english.gameObject().AddComponent<Text>();
    englishText.text = "Ride on!";
    englishText.fontSize = 120;
    englishText.alignment = Text::Anchor::MiddleCenter;
    englishText.outline = true;

    RectTransform& chinese = CreateRect("Chinese", panel.transform(), {1200, 160});
    chinese.SetAnchoredPosition({0, 80});
    auto& chineseText = chinese.gameObject().AddComponent<Text>();
    chineseText.text = "继续游戏";
    chineseText.fontSize = 120;
    chineseText.color = kYellow;
    chineseText.alignment = Text::Anchor::MiddleCenter;

    RectTransform& clock = CreateRect("Clock", panel.transform(), {400, 400});
    // 220 units below the centre is 110 pixels, so the clock's centre is at row 270 + 110 = 380,
    // with a radius of 100 pixels.
    clock.SetAnchoredPosition({0, -220});
    auto& clockImage = clock.gameObject().AddComponent<ui::Image>();
    clockImage.color = kRed;
    clockImage.shape = ui::Image::Shape::Ellipse;
    clockImage.type = ui::Image::Type::Filled;
    clockImage.fillMethod = ui::Image::FillMethod::Radial360;
    clockImage.fillOrigin = ui::Image::Top360;
    clockImage.SetFillAmount(0.75f);

    system.Render();
    const engine::Image& frame = renderer.LastFrame();
    ASSERT_EQ(frame.width, 960);

    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(renderer.SavePng(support::ArtefactPath("ui-canvas.png")));

    // Screen boxes (pixels, top-left origin) of the two lines and the clock at half scale.
    const Rect englishBox = Rect::MinMax(180, 90, 780, 170);
    // The line sits 80 units above the centre, or row 270 - 40 = 230. Its 1200 × 160 box is 600 ×
    // 80 pixels, giving columns 180 to 780 and rows 190 to 270.
    const Rect chineseBox = Rect::MinMax(180, 190, 780, 270);
    EXPECT_GT(CountNear(frame, englishBox, Color::White()), 200) << "no white English glyphs";
    // The default rim is half-transparent black over the panel; filtering blends its edges.
    EXPECT_GT(CountNear(frame, englishBox, Color::Lerp(kPanel, Color::Black(), 0.5f), 25 / 255.0f), 50)
        << "no rim round the English glyphs";
    EXPECT_GT(CountNear(frame, chineseBox, kYellow), 200) << "no yellow Chinese glyphs";
    EXPECT_EQ(CountNear(frame, englishBox, kYellow), 0);

    // The clock: filled 3/4 clockwise from the top, so the top-left quarter shows the panel.
    const Vec2 centre{480, 380};
    // Each probe is 50 pixels across and 50 down or up from the centre, about 71 away: well inside
    // the circle and in the middle of its quarter.
    EXPECT_TRUE(Near(frame.ColorAt(static_cast<int>(centre.x + 50), static_cast<int>(centre.y - 50)), kRed))
        << "top-right";
    EXPECT_TRUE(Near(frame.ColorAt(static_cast<int>(centre.x + 50), static_cast<int>(centre.y + 50)), kRed))
        << "bottom-right";
    EXPECT_TRUE(Near(frame.ColorAt(static_cast<int>(centre.x - 50), static_cast<int>(centre.y + 50)), kRed))
        << "bottom-left";
    EXPECT_TRUE(Near(frame.ColorAt(static_cast<int>(centre.x - 50), static_cast<int>(centre.y - 50)), kPanel))
        << "top-left";
    // Rounded corners leave the background at the panel's very corner.
    EXPECT_FALSE(Near(frame.ColorAt(82, 48), kPanel));
    EXPECT_TRUE(Near(frame.ColorAt(100, 70), kPanel));
}

TEST_F(CanvasRenderTest, ARepaintedTextureShowsItsNewPixels) {
    Canvas& canvas = CreateCanvas("Canvas");
    auto& picture = CreateRect("Snapshot", canvas.transform(), {400, 400}).gameObject().AddComponent<RawImage>();
    // All four texels get the same colour, so filtering between them cannot change what the centre
    // pixel shows.
    engine::Image pixels(2, 2);
    auto paint = [&](Color c) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                std::uint8_t* p = pixels.Pixel(x, y);
                p[0] = Color::ToByte(c.r), p[1] = Color::ToByte(c.g), p[2] = Color::ToByte(c.b), p[3] = 255;
            }
        }
    };
    paint(kRed);
    auto texture = std::make_shared<Texture>(pixels);
    picture.texture = texture;
    system.Render();
    EXPECT_TRUE(Near(renderer.LastFrame().ColorAt(480, 270), kRed));
    paint(kYellow);
    // The picture keeps the same Texture object and only its pixels change, so a renderer that
    // recognised textures by address alone would still show red.
    texture->SetImage(pixels);
    system.Render();
    EXPECT_TRUE(Near(renderer.LastFrame().ColorAt(480, 270), kYellow)) << "the renderer kept its old copy";
}

}  // namespace
