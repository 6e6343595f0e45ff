#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOverlay.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "services/QmViewTemplates.h"
#include "services/ads/QmAdParame.h"
#include "tests/services/ServicesFixture.h"

using engine::Color;
using services::QmUtils;

namespace {

// The views' own colours.
const Color kAdColor = Color::Bytes(255, 214, 90);
const Color kPanelColor = Color::Bytes(250, 248, 240);
const Color kBackdrop = Color::Bytes(90, 160, 220);

bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Pixels of a screen box (top-left origin, pixels) close to a colour.
int CountNear(const engine::Image& frame, engine::ui::Rect box, Color color, float tolerance = 10 / 255.0f) {
    int n = 0;
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x)
            n += Near(frame.ColorAt(x, y), color, tolerance);
    }
    return n;
}

// The services views drawn the way the window draws them, at half the reference size (one canvas
// unit is half a pixel), into pictures in the build folder.
class ServicesPictureTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        system.AddOverlay(&overlay);
        services::QmViewTemplates::Register();
        // A sky-blue backdrop, so that dark views stand out from the clear colour.
        engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas");
        engine::ui::RectTransform& backdrop = engine::ui::CreateRect("Backdrop", canvas.transform());
        backdrop.StretchToParent();
        backdrop.gameObject().AddComponent<engine::ui::Image>().color = kBackdrop;
        services::QmViewTemplates::Assign(StartWith("{}"));
    }
    void TearDown() override { system.RemoveOverlay(&overlay); }
    const engine::Image& Draw(const char* name) {
        RunFrames(1);
        system.Render();
        EXPECT_TRUE(renderer.SavePng(support::ArtefactPath(name)));
        return renderer.LastFrame();
    }

    engine::OffscreenRenderer renderer{960, 540};
    engine::RenderSystem system{renderer};
    engine::ui::CanvasOverlay overlay;
};

TEST_F(ServicesPictureTest, PrivacyPanelBannerIconAndToast) {
    ASSERT_TRUE(engine::ui::Font::Available()) << "the interface font is missing";
    engine::Screen::SetSize(960, 540);
    QmUtils::showPrivacyPanel(false);
    QmUtils::instance->createNativeBanner();
    QmUtils::instance->createNativeIcon(services::QmAdParame(nullptr, 40, 40, -1, -1));
    RunFrames(1);
    QmUtils::showMsg("激励视频播放成功！");
    const engine::Image& frame = Draw("services-privacy-banner-toast.png");

    using engine::ui::Rect;
    // The toast: a black bar 1344 × 80 units across the middle, the white message in its centre.
    EXPECT_GT(CountNear(frame, Rect::MinMax(150, 255, 330, 285), Color::Black(), 4 / 255.0f), 4000) << "toast bar";
    EXPECT_GT(CountNear(frame, Rect::MinMax(380, 255, 580, 285), Color::White(), 40 / 255.0f), 150) << "toast text";
    // The banner: yellow along the bottom edge, centred.
    EXPECT_GT(CountNear(frame, Rect::MinMax(210, 445, 750, 535), kAdColor), 15000) << "banner";
    // The icon: 170 units square, 40 units from the top-left corner.
    EXPECT_GT(CountNear(frame, Rect::MinMax(20, 20, 105, 105), kAdColor), 3000) << "icon";
    EXPECT_EQ(CountNear(frame, Rect::MinMax(110, 20, 180, 105), kAdColor), 0) << "icon ends where it should";
    // The privacy question in the middle, scaled down for the small screen, on a dimmed screen.
    EXPECT_GT(CountNear(frame, Rect::MinMax(400, 215, 560, 250), kPanelColor), 1500) << "privacy question";
    EXPECT_EQ(CountNear(frame, Rect::MinMax(800, 100, 900, 200), kPanelColor), 0) << "outside the question";
    EXPECT_TRUE(Near(frame.ColorAt(850, 150), Color::Lerp(kBackdrop, Color::Black(), 150 / 255.f), 6 / 255.f))
        << "dimmed";
}

TEST_F(ServicesPictureTest, DevelopmentInterstitial) {
    ASSERT_TRUE(engine::ui::Font::Available()) << "the interface font is missing";
    engine::Screen::SetSize(960, 540);
    QmUtils::instance->createNativeIntersitial();
    const engine::Image& frame = Draw("services-interstitial.png");
    using engine::ui::Rect;
    // 900 × 640 units in the middle: 450 × 320 pixels.
    EXPECT_GT(CountNear(frame, Rect::MinMax(260, 115, 700, 425), kAdColor), 40000);
    EXPECT_EQ(CountNear(frame, Rect::MinMax(0, 0, 240, 540), kAdColor), 0) << "nothing left of it";
}

}  // namespace
