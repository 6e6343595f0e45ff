/*
 * Opens each front-end screen at three screen shapes, measures its buttons in pixels and saves a
 * picture of it. Buttons inside scroll lists are left out of the general check, and the shop's are
 * tested against the banner instead. The screen size is global and is halved for each picture, so
 * every round sets it again before loading the scene.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasOverlay.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/NewMainPanel.h"
#include "services/QmUtils.h"
#include "tests/game/frontend/FrontEndFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A screen size in pixels; the name goes into the trace and the picture's file name.
struct Shape {
    const char* name;
    int width, height;
};

// Looks at the object itself and then at each parent up to the root. What lies in a scroll list
// may rightly be outside the screen until it is scrolled into view.
bool UnderScrollList(const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        if (t->gameObject().name() == "Scroll View") return true;
    }
    return false;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: with x from 0 to
// 100 and from 100 to 200, 100 < 100 fails.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class FrontEndLayoutTest : public support::FrontEnd {
protected:
    // The garage's banner comes past the first ad time; a mouse must still reach every bike under it.
    void ExpectClearOfBanner() {
        services::QmUtils* services = services::QmUtils::instance.Get();
        ASSERT_TRUE(services);
        engine::GameObject* banner = services->createNativeBanner();
        ASSERT_TRUE(banner);
        // The banner gets a frame to be laid out before its box is read.
        Frame();
        const engine::ui::Rect b = banner->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        // Only active buttons are taken, but those in the scroll list are included, unlike in the
        // test below.
        for (engine::ui::Button* button : At("ShopPanel").GetComponentsInChildren<engine::ui::Button>(false)) {
            if (!button->IsInteractable()) continue;
            const engine::ui::Rect r = button->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
            EXPECT_FALSE(Overlap(r, b)) << button->gameObject().name() << " lies under the banner";
        }
        // Removed at once, so that the banner is not in the picture taken next.
        services->destroyBanner();
        Frame();
    }
};

// On wide, 16:10 and 4:3 screens every button of every front-end screen lies on the screen and
// none covers another; the pictures are kept.
TEST_F(FrontEndLayoutTest, EveryButtonFitsAtEveryShape) {
    for (const Shape& shape : {Shape{"16x9", 1920, 1080}, Shape{"16x10", 1680, 1050}, Shape{"4x3", 1440, 1080}}) {
        for (const char* screen : {"main", "levels", "shop", "wheel", "settings"}) {
            SCOPED_TRACE(::testing::Message() << shape.name << " " << screen);
            engine::Screen::SetSize(shape.width, shape.height);
            OpenFrontEnd();
            ASSERT_TRUE(game::NewMainPanel::Find()->Open(screen));
            Run(1);
            std::vector<engine::ui::Button*> buttons;
            for (engine::ui::Button* b : engine::FindObjectsOfType<engine::ui::Button>(false)) {
                if (b->IsInteractable() && !UnderScrollList(b->gameObject())) buttons.push_back(b);
            }
            // With no buttons found, the loops below would pass without checking anything.
            ASSERT_FALSE(buttons.empty());
            for (size_t i = 0; i < buttons.size(); ++i) {
                const engine::ui::Rect r =
                    buttons[i]->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
                const std::string name = buttons[i]->gameObject().name();
                EXPECT_GE(r.x, 0) << name;
                EXPECT_GE(r.y, 0) << name;
                EXPECT_LE(r.x + r.width, static_cast<float>(shape.width)) << name;
                EXPECT_LE(r.y + r.height, static_cast<float>(shape.height)) << name;
                // Starting after i compares each pair once and never a button with itself.
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    const engine::ui::Rect o =
                        buttons[j]->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
                    EXPECT_FALSE(Overlap(r, o)) << name << " covers " << buttons[j]->gameObject().name();
                }
            }
            if (std::string(screen) == "shop") ExpectClearOfBanner();
            engine::OffscreenRenderer offscreen(shape.width / 2, shape.height / 2);
            // The canvases are laid out by the screen's size, so it is made equal to the
            // picture's: 1920 by 1080 becomes 960 by 540.
            engine::Screen::SetSize(shape.width / 2, shape.height / 2);
            engine::RenderSystem render(offscreen);
            engine::ui::CanvasOverlay canvases;
            render.AddOverlay(&canvases);
            render.Render();
            // The overlay is declared after the render system and so is destroyed first; taking it
            // off leaves no pointer to it behind.
            render.RemoveOverlay(&canvases);
            // The main menu on the first shape gives main-16x9.png.
            const auto file = support::ArtefactPath(std::string(screen) + "-" + shape.name + ".png");
            ASSERT_TRUE(offscreen.SavePng(file));
        }
    }
}

}  // namespace
