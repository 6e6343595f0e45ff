/*
 * Runs the services layer's views on the desktop route and checks their state, storage and log
 * lines, with no drawing involved. A test starts the layer with a JSON configuration, opens a view
 * through the static calls of QmUtils, then presses buttons by calling the view's click listener
 * with a button name. Opening and closing views is followed by at least one frame before the scene
 * is searched. The terms tests add a local HTTP server, whose threads answer while the test's
 * thread runs the frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "services/QmViewTemplates.h"
#include "services/ads/QmAdManager.h"
#include "services/core/QmLanguage.h"
#include "services/storage/QMLocalStorage.h"
#include "services/widgets/MoreGameWidget.h"
#include "services/widgets/NativeAdViews.h"
#include "services/widgets/PrivacyPanel.h"
#include "services/widgets/PrivacyWidget.h"
#include "services/widgets/RecommentIcon.h"
#include "services/widgets/bannerad.h"
#include "services/widgets/insterad.h"
#include "tests/services/ServicesFixture.h"

using services::PrivacyPanel;
using services::QmAdParame;
using services::QMLocalStorage;
using services::QmUtils;

namespace {

// The desktop route with the view templates, an interface canvas named "Canvas" and the
// reference screen size (a new engine's).
class QmWidgetsTest : public testsupport::ServicesFixture {
protected:
    // Runs at set-up and again in each Relaunch, because a new engine has neither the templates
    // nor a canvas. It also renews the canvas pointer, so references taken from the canvas before
    // a Relaunch must not be used after it.
    void PrepareEngine() override {
        ServicesFixture::PrepareEngine();
        services::QmViewTemplates::Register();
        canvas = &engine::ui::CreateCanvas("Canvas");
    }
    // Assign needs the QmUtils object that StartWith creates, so the layer starts first. The text
    // given becomes the "test" section of the configuration.
    QmUtils& StartViews(const std::string& config) {
        QmUtils& utils = StartWith(config);
        services::QmViewTemplates::Assign(utils);
        return utils;
    }
    // Searches the scene anew on each call and gives null once the panel is gone. Tests that
    // expect the panel to close call it again rather than keep a pointer across the frame.
    PrivacyPanel* Panel() const {
        engine::GameObject* panel = engine::GameObject::Find("PrivacyPanel(Clone)");
        return panel ? panel->GetComponent<PrivacyPanel>() : nullptr;
    }
    // A part that doesn't exist counts as inactive, so EXPECT_FALSE(Active(...)) alone does not
    // prove that the part is there.
    static bool Active(const engine::Handle<engine::GameObject>& part) { return part && part->activeInHierarchy(); }

    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(QmWidgetsTest, PlacementByMarginsMeasuresFromTheParentsEdges) {
    engine::ui::RectTransform& parent = engine::ui::CreateRect("Parent", canvas->transform(), {1000, 600});
    engine::ui::RectTransform& view = engine::ui::CreateRect("View", canvas->transform(), {200, 100});
    struct Case {
        float left, top, right, bottom, scale;
        engine::Vec3 expected;
    };
    // A margin of -1 is unset, and positions are centre to centre. Half the parent is 500 × 300
    // and half the view 100 × 50, so right 0 gives x = 500 - 100 = 400 and top 150 gives y = 300 -
    // 150 - 50 = 100. With both sides set, left wins over right and top over bottom. The scale
    // shrinks the view's half size too: at 0.5, x = -500 + 10 + 50 = -440. With no margins the
    // view is centred.
    for (const Case& c : std::vector<Case>{{-1, 150, 0, -1, 1, {400, 100, 0}},
                                           {20, -1, 50, 30, 1, {-380, -220, 0}},
                                           {0, 0, -1, -1, 2, {-300, 200, 0}},
                                           {-1, -1, -1, -1, 1, {0, 0, 0}},
                                           {10, 10, 10, 10, 0.5f, {-440, 265, 0}}}) {
        QmUtils::setNodeTransform(view.gameObject(),
                                  QmAdParame(&parent.gameObject(), c.left, c.top, c.right, c.bottom, c.scale));
        // The view began under the canvas, so placing it must also move it below the given parent;
        // the local position is measured from there.
        EXPECT_EQ(view.transform().parent(), &parent.transform());
        const engine::Vec3 at = view.transform().localPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3) << c.left << " " << c.top << " " << c.right << " " << c.bottom;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3) << c.left << " " << c.top << " " << c.right << " " << c.bottom;
        EXPECT_FLOAT_EQ(view.transform().localScale().x, c.scale);
    }
    // Top 150, right 0: the top edge 150 below the parent's, the right edges together.
    QmUtils::setNodeTransform(view.gameObject(), QmAdParame(&parent.gameObject(), -1, 150, 0, -1));
    const engine::ui::Rect own = view.ScreenRect(), outer = parent.ScreenRect();
    // Margins are in canvas units and screen rectangles in pixels, hence the scale factor. The
    // zero margin on the right needs none.
    EXPECT_NEAR(outer.yMax() - own.yMax(), 150 * canvas->scaleFactor(), 0.01);
    EXPECT_NEAR(outer.xMax(), own.xMax(), 0.01);
}

TEST_F(QmWidgetsTest, WidgetsShowOnlyWhenInitialisedAndSwitchedOn) {
    const QmAdParame corner(nullptr, 20, 20, -1, -1);
    QmUtils::showPrivacyWidget(&corner);
    EXPECT_FALSE(QmUtils::privacyWidget) << "before start-up";

    // One switch off and one on, so each widget is seen to follow its own.
    StartViews(R"({"is_privacy": false, "is_more_game": true})");
    QmUtils::showPrivacyWidget(&corner);
    EXPECT_FALSE(QmUtils::privacyWidget);
    // This widget's switch is on, so only the missing placement keeps it from showing.
    QmUtils::showMoreGamesWidget(nullptr);
    EXPECT_FALSE(QmUtils::moreGamesWidget);
    QmUtils::showMoreGamesWidget(&corner);
    ASSERT_TRUE(QmUtils::moreGamesWidget);
    // Kept for comparison only: after the frame below the first widget may be gone, so the pointer
    // must not be followed.
    engine::GameObject* first = QmUtils::moreGamesWidget.Get();
    QmUtils::showMoreGamesWidget(&corner);
    RunFrames(1);
    EXPECT_NE(QmUtils::moreGamesWidget.Get(), first) << "showing again replaces the widget";
    EXPECT_EQ(engine::FindObjectsOfType<services::MoreGameWidget>().size(), 1u);
    QmUtils::hideMoreGamesWidget();
    RunFrames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<services::MoreGameWidget>().empty());
}

TEST_F(QmWidgetsTest, AcceptedTermsShowNoPanelAndReleaseTheWaitingCallbacks) {
    StartViews("{}");
    int released = 0;
    QmUtils::registerPrivacyPanelCloseEvent([&] { ++released; });
    // The value 1 is what accepting stores, as the next test shows.
    QMLocalStorage::setIntItem(QMLocalStorage::ST_KEY_PRIVACY_PANEL, 1);
    QmUtils::showPrivacyPanel(false);
    EXPECT_EQ(Panel(), nullptr);
    // No frame has run since the call, so the callback must be released within showPrivacyPanel
    // itself, not on a later frame.
    EXPECT_EQ(released, 1);
}

TEST_F(QmWidgetsTest, AcceptingStoresTheAnswerAndReleasesTheCallbacks) {
    StartViews("{}");
    int released = 0;
    QmUtils::registerPrivacyPanelCloseEvent([&] { ++released; });
    QmUtils::showPrivacyPanel(false);
    RunFrames(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Active(Panel()->mainPanel));
    EXPECT_FALSE(Active(Panel()->contentPanel));
    Panel()->OnBtnClickListener("BtnOK");
    RunFrames(1);
    EXPECT_EQ(Panel(), nullptr);
    // The default of -1 tells a key that was never written from a stored answer.
    EXPECT_EQ(QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_PRIVACY_PANEL, -1), 1);
    EXPECT_EQ(released, 1);
}

TEST_F(QmWidgetsTest, DecliningTwiceExitsAndOnceOnlyAsksAgain) {
    StartViews("{}");
    QmUtils::showPrivacyPanel(false);
    RunFrames(1);
    // Capturing starts after the panel is open, so the log holds only what the two refusals write.
    engine::LogCapture log;
    // The same button name has two meanings: with the main panel open it leads to the second
    // question, and with that question open it leaves the game.
    Panel()->OnBtnClickListener("BtnCancel");
    EXPECT_TRUE(Active(Panel()->checkPanel));
    EXPECT_FALSE(Active(Panel()->mainPanel));
    // Absence is checked with the bare text, which would match under any prefix; presence below is
    // checked with the prefix as well.
    EXPECT_FALSE(log.Contains("调用退出游戏功能"));
    Panel()->OnBtnClickListener("BtnCancel");
    EXPECT_TRUE(log.Contains("[QmCommon]:调用退出游戏功能"));
}

TEST_F(QmWidgetsTest, FromTheWidgetThePanelShowsTheTermsWithoutAcceptButtons) {
    // The language is a static read when the panel builds its texts, so it is set before the
    // start; the expected subject is the Chinese one.
    services::QmLanguage::english = false;
    StartViews(R"({"company": {"subject": "山海游戏", "contact": "help@example.org"}})");
    // The terms are already accepted, which would suppress the panel for showPrivacyPanel(false).
    // Passing true must open it all the same.
    QMLocalStorage::setIntItem(QMLocalStorage::ST_KEY_PRIVACY_PANEL, 1);
    QmUtils::showPrivacyPanel(true);
    RunFrames(1);
    PrivacyPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Active(panel->mainPanel));
    EXPECT_TRUE(Active(panel->contentPanel));
    EXPECT_TRUE(Active(panel->subjectView)) << "no picture address: the texts show at once";
    EXPECT_FALSE(Active(panel->btnView));
    // The subject joins the configured company name with the effective date; the contact goes to
    // the email unchanged.
    EXPECT_EQ(panel->subject, "山海游戏 生效时间: 2021/11/1");
    EXPECT_EQ(panel->email, "help@example.org");
    panel->OnBtnClickListener("BtnCloseContent");
    RunFrames(1);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(QmWidgetsTest, ThePrivacyWidgetOpensTheTermsOnTheDesktop) {
    StartViews(R"({"is_privacy": true})");
    const QmAdParame corner(nullptr, 20, 20, -1, -1);
    QmUtils::showPrivacyWidget(&corner);
    ASSERT_TRUE(QmUtils::privacyWidget);
    QmUtils::privacyWidget->GetComponent<services::PrivacyWidget>()->OnBtnClickListener();
    RunFrames(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isWidgetClick) << "the terms for reading, without accept buttons";
}

TEST_F(QmWidgetsTest, ThePanelScalesToTheScreen) {
    struct Case {
        int width, height;
        float ratio;
        int imgCount;
        float scale;
        const char* suffix;
    };
    // In portrait the ratio is the width over 1080: 1440 gives 1.333, and 720 gives 0.667 with 0.2
    // added, 0.867. In landscape it is the width over 1920 times 0.75, so 2400 gives 0.9375. The
    // orientation also picks the picture count, the picture scale and the file prefix.
    for (const Case& c : std::vector<Case>{{720, 1280, 720.f / 1080 + 0.2f, 8, 1.5f, "p_"},
                                           {1440, 2560, 1440.f / 1080, 8, 1.5f, "p_"},
                                           {2400, 1080, 2400.f / 1920 * 0.75f, 5, 1.2f, "h_"}}) {
        // A new engine for each case, so no panel or static of the last size carries over.
        Relaunch();
        services::ServiceSettings::Current().privacyImageBaseUrl = "https://terms.example.org/t/";
        // The size has to be set before the panel opens, as the ratio is worked out from it.
        engine::Screen::SetSize(c.width, c.height);
        StartViews("{}");
        QmUtils::showPrivacyPanel(false);
        engine.RunFrame(0.01f);
        PrivacyPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_NEAR(panel->ratio, c.ratio, 1e-4) << c.width;
        EXPECT_EQ(panel->imgCount, c.imgCount);
        EXPECT_FLOAT_EQ(panel->scale, c.scale);
        EXPECT_EQ(panel->imgPath, std::string("https://terms.example.org/t/") + c.suffix);
        // The ratio must reach the question itself, not just the field.
        EXPECT_NEAR(panel->mainPanel->transform().localScale().x, c.ratio, 1e-4);
        // The panel goes while its engine still runs, and the frame after lets the removal finish
        // before the next Relaunch.
        engine::GameObject::Destroy(&panel->gameObject());
        engine.RunFrame(0.01f);
    }
}

TEST_F(QmWidgetsTest, TheDevelopmentInterstitialScalesByWholeReferenceWidths) {
    struct Case {
        int width, height;
        float factor;
    };
    // Landscape counts whole widths of 1920 and multiplies by 0.7: 2400 holds one, giving 0.7, and
    // 3840 holds two, giving 1.4. Portrait counts widths of 1080 without that factor, so 2160
    // gives 2. A screen narrower than one reference width, such as 1600 or 720, keeps 1.
    for (const Case& c :
         std::vector<Case>{{2400, 1080, 0.7f}, {1600, 900, 1}, {3840, 2160, 1.4f}, {720, 1280, 1}, {2160, 3840, 2}}) {
        EXPECT_FLOAT_EQ(QmUtils::intersitialScale(c.width, c.height), c.factor) << c.width << "x" << c.height;
    }
}

// The terms pictures come from a server; the panel waits for all of them.
class QmTermsPicturesTest : public QmWidgetsTest {
protected:
    void SetUp() override {
        QmWidgetsTest::SetUp();
        // Picture i is 100 × i pixels high, so a height seen in the panel tells which picture it
        // came from.
        for (int i = 1; i <= 4; ++i) {
            // Made here, on the test's thread: the server answers from threads of its own.
            server.Get("/terms/h_" + std::to_string(i) + ".png",
                       [this, i, bytes = Png(50, 100 * i)](const httplib::Request&, httplib::Response& res) {
                           // Read on a server thread when the request arrives, so a test sets it
                           // before it opens the terms.
                           if (i == missing) {
                               res.status = 404;
                               return;
                           }
                           res.set_content(bytes, "image/png");
                       });
        }
        // The system picks a free port. Binding comes before the thread starts, so the number is
        // known when the address below is put together.
        port = server.bind_to_any_port("127.0.0.1");
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The panel appends the orientation prefix to this address, so it ends in a slash and the
        // routes above begin with h_.
        services::ServiceSettings::Current().privacyImageBaseUrl =
            "http://127.0.0.1:" + std::to_string(port) + "/terms/";
    }
    void TearDown() override {
        // The transfers go before the server.
        EndEngine();
        // Stopping makes listen_after_bind return, without which the join would wait for ever. The
        // join is needed because destroying a thread that is still joinable ends the process.
        server.stop();
        serverThread.join();
    }
    // SavePng writes to a path, so the bytes take a detour through a file in the data folder. Each
    // call overwrites the same file, which is harmless because the bytes are read back before the
    // next call.
    std::string Png(int width, int height) {
        engine::Image picture(width, height);
        for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = 200;
        const std::filesystem::path file = dataRoot / "picture.png";
        EXPECT_TRUE(engine::SavePng(picture, file));
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void OpenTermsAndWait() {
        StartViews("{}");
        QmUtils::showPrivacyPanel(false);
        RunFrames(1);
        // The link in the question opens the terms.
        Panel()->OnBtnClickListener("linkDesc");
        // A real-time limit, since the transfers run in real time and not in game time. When it
        // passes, the loop just ends and the caller's check of the count reports the failure.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // With one picture missing only three can ever be counted, so waiting for four would
        // always use up the limit.
        while (Panel()->imageLoadedCount < 4 - (missing ? 1 : 0) && std::chrono::steady_clock::now() < limit) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Two more frames let the panel lay out its content after the last picture was counted.
        RunFrames(2);
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Number of the picture answered with 404. Pictures count from 1, so 0 serves them all.
    int missing = 0;
};

TEST_F(QmTermsPicturesTest, AllPicturesInOrderThenTheTextsAndButtons) {
    OpenTermsAndWait();
    PrivacyPanel* panel = Panel();
    // The count may also be short because the wait ran out, and then the checks below would mean
    // nothing.
    ASSERT_EQ(panel->imageLoadedCount, 4);
    // The loading text must be removed, not merely hidden, once all pictures are in.
    EXPECT_EQ(panel->transform().Find("ContentPanel/LoadingText"), nullptr);
    std::vector<std::string> names;
    std::vector<float> heights;
    for (int i = 0; i < panel->content->transform().childCount(); ++i) {
        engine::GameObject& child = panel->content->transform().GetChild(i)->gameObject();
        names.push_back(child.name());
        EXPECT_TRUE(child.activeSelf()) << child.name();
        if (child.name() == "ChildNode")
            heights.push_back(child.GetComponent<engine::ui::RectTransform>()->sizeDelta.y);
    }
    // Child order is the order on the page: pictures first, then the texts, the buttons and the
    // closing spacer.
    EXPECT_EQ(names, (std::vector<std::string>{"ChildNode", "ChildNode", "ChildNode", "ChildNode", "SubjectView",
                                               "BtnView", "lastObjBu"}));
    ASSERT_EQ(heights.size(), 4u);
    for (size_t i = 0; i < heights.size(); ++i) {
        EXPECT_NEAR(heights[i], 120.f * static_cast<float>(i + 1), 1e-3)
            << "picture heights times 1.2, in picture order";
    }
    // The pictures take 120 + 240 + 360 + 480 = 1200, and the content adds a fixed 850 to that.
    EXPECT_NEAR(panel->content->sizeDelta.y, 1200 + 850, 1e-2);
    // Opened from the question, the terms keep their accept buttons, unlike when opened from the
    // widget.
    EXPECT_TRUE(Active(panel->btnView));
}

TEST_F(QmTermsPicturesTest, AFailedPictureLeavesTheLoadingTextAndTheTermsHidden) {
    // Set before the terms open, while no request is under way.
    missing = 3;
    OpenTermsAndWait();
    PrivacyPanel* panel = Panel();
    EXPECT_EQ(panel->imageLoadedCount, 3);
    EXPECT_NE(panel->transform().Find("ContentPanel/LoadingText"), nullptr);
    EXPECT_FALSE(Active(panel->subjectView));
}

TEST_F(QmWidgetsTest, TheCrossPromotionIconSwingsSixTimesRestsAndSwingsAgain) {
    StartViews("{}");
    engine::GameObject* root =
        engine::Resources::Instantiate(services::QmViewTemplates::kRecommentIcon, &canvas->transform());
    auto* icon = root->GetComponent<services::RecommentIcon>();
    float lowest = 0, highest = 0;
    int frames = 0;
    // The cap is 1000 frames of 1/60 s, nearly 17 game seconds, so a swing that never ends fails
    // the check below instead of hanging the run.
    while (icon->isRotate && frames < 1000) {
        RunFrames(1);
        ++frames;
        lowest = std::min(lowest, icon->dirZ_angle);
        highest = std::max(highest, icon->dirZ_angle);
    }
    EXPECT_FALSE(icon->isRotate);
    EXPECT_EQ(icon->count, 6);
    EXPECT_GE(lowest, -5.f);
    EXPECT_LE(highest, 5.f);
    // The two limits above would also hold for an icon that never moved; this one demands a real
    // swing.
    EXPECT_LT(lowest, -3.f);
    // The swing may stop off centre, so ten frames are left for the way back to zero.
    RunFrames(10);
    EXPECT_FLOAT_EQ(icon->dirZ_angle, 0) << "returns to rest, never past it";
    EXPECT_FLOAT_EQ(icon->backGround->transform().localEulerAngles().z, 0);
    // 52 frames of 0.1 s, enough to outlast the rest. The count of 0 shows that a new round has
    // begun from the start.
    RunSeconds(5.2f);
    EXPECT_TRUE(icon->isRotate);
    EXPECT_EQ(icon->count, 0);
}

TEST_F(QmWidgetsTest, TheCrossPromotionIconReportsOnlyWithAGame) {
    StartViews("{}");
    engine::GameObject* root =
        engine::Resources::Instantiate(services::QmViewTemplates::kRecommentIcon, &canvas->transform());
    auto* icon = root->GetComponent<services::RecommentIcon>();
    engine::LogCapture log;
    // Each half uses a different button, and both lead to the other game: without a gameId there
    // is only the error, with one there is the report and the jump.
    icon->OnBtnClickListener("BtnDownLoad");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "未设置跳转小游戏的appID"));
    // The capture keeps everything, so the absence has to be checked before the click that does
    // report.
    EXPECT_FALSE(log.Contains("上报自定义事件:点击了互推"));
    icon->gameId = "g-42";
    icon->OnBtnClickListener("BtnHideDownLoad");
    EXPECT_TRUE(log.Contains("[QmCommon]:上报自定义事件:点击了互推"));
    EXPECT_TRUE(log.Contains("[QmCommon]:跳转到小游戏 #gameId：g-42"));
    // Closing hides only the background and leaves the root active, so the root must be switched
    // off and on to trigger enabling.
    icon->OnBtnClickListener("BtnClose");
    EXPECT_FALSE(icon->backGround->activeSelf());
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(icon->backGround->activeSelf()) << "enabling shows the background again";
}

TEST_F(QmWidgetsTest, DropInComponentsShowAdsWhileTheirObjectIsActive) {
    StartViews("{}");
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    // Inactive while the components are added, so that pos is set before activation makes them
    // show their ads.
    holder.SetActive(false);
    holder.AddComponent<services::bannerad>().pos = 3;
    holder.AddComponent<services::insterad>().pos = 3;
    holder.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<services::NativeBannerAd>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<services::NativeIntersititialAd>().size(), 1u);
    holder.SetActive(false);
    RunFrames(1);
    // Only the banner is required to go with its holder; nothing is asserted here about the
    // interstitial.
    EXPECT_TRUE(engine::FindObjectsOfType<services::NativeBannerAd>().empty());
}

TEST_F(QmWidgetsTest, DevelopmentAdViewsCloseAndCountClicks) {
    StartViews("{}");
    QmUtils& utils = *QmUtils::instance;
    engine::GameObject* view = utils.createNativeIntersitial();
    ASSERT_NE(view, nullptr);
    engine::LogCapture log;
    // The download click must only report: the same view is used again below, and BtnClose is what
    // removes it.
    view->GetComponent<services::NativeIntersititialAd>()->OnBtnClickListener("BtnDownLoad");
    EXPECT_TRUE(log.Contains("[QmCommon]:点击了原生插屏广告"));
    view->GetComponent<services::NativeIntersititialAd>()->OnBtnClickListener("BtnClose");
    RunFrames(1);
    EXPECT_TRUE(engine::FindObjectsOfType<services::NativeIntersititialAd>().empty());
}

}  // namespace
