/*
 * Runs the privacy-terms panel from its button names. Awake takes the default texts and the
 * picture address from the settings; Start adapts them to the screen and the fetched configuration
 * and looks up the panel's parts. The first opening of the terms starts one download coroutine per
 * picture, and the one that completes the set moves the texts and buttons into the scroll content
 * and stacks everything. Acceptance is stored and announced, while a first refusal leads to a
 * second question.
 */
#include "services/widgets/PrivacyPanel.h"

#include "services/core/QmLanguage.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/core/QmCommon.h"
#include "services/http/HttpTransfer.h"
#include "services/settings/ServiceSettings.h"
#include "services/storage/QMLocalStorage.h"
#include "services/widgets/NamedButtons.h"

namespace services {

namespace {

// A path that is not found gives an empty handle, which the users of the parts test, so a template
// may lack a part.
engine::Handle<engine::GameObject> Part(engine::GameObject& root, std::string_view path) {
    engine::Transform* found = root.transform().Find(path);
    return found ? engine::Handle<engine::GameObject>(&found->gameObject()) : engine::Handle<engine::GameObject>();
}

void SetText(engine::GameObject* view, std::string_view child, const std::string& text) {
    if (!view) return;
    if (engine::Transform* t = view->transform().Find(child)) {
        if (auto* label = t->gameObject().GetComponent<engine::ui::Text>()) label->text = text;
    }
}

// The engine reads PNG pictures from files: the downloaded bytes pass through a private temporary file.
std::optional<engine::Image> DecodePng(const std::string& bytes) {
    // The process id separates running programs and the counter separates calls within one, so two
    // pictures never share a file name.
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("nitro-terms-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".png");
    {
        // The inner scope closes the stream, which writes out its buffer, before LoadPng opens the
        // file by name.
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return std::nullopt;
    }
    std::optional<engine::Image> image = engine::LoadPng(file);
    // With an error code, a failed removal does not throw and the decoded picture is still
    // returned.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return image;
}

// Awaited as a named local (see QmHttpRequest).
engine::WaitAwaitable Finished(const HttpTransfer& transfer) {
    // The condition keeps only the transfer's address, so the caller must hold the transfer until
    // the wait ends; LoadImage does so with its shared pointer.
    return engine::WaitUntil([t = &transfer] { return t->done(); });
}

}  // namespace

void PrivacyPanel::Awake() {
    // Must be set before Start, which appends the orientation prefix to this path.
    imgPath = ServiceSettings::Current().privacyImageBaseUrl;
    subject = ServiceSettings::Current().companySubject;
    email = std::string(QmLanguage::Pick("Contact: ", "联系邮箱：")) + ServiceSettings::Current().contactEmail;
    ListenToButtons(gameObject(), [self = engine::Handle<PrivacyPanel>(this)](const std::string& name) {
        if (PrivacyPanel* panel = self.Get()) panel->OnBtnClickListener(name);
    });
    if (auto* navigator = gameObject().GetComponent<engine::ui::FocusNavigator>()) {
        navigator->onBack.AddListener([self = engine::Handle<PrivacyPanel>(this)] {
            if (PrivacyPanel* panel = self.Get()) panel->Back();
        });
    }
}

void PrivacyPanel::Start() {
    const float width = static_cast<float>(engine::Screen::width());
    // A square screen counts as portrait. Landscape at 1280 px wide gives 1280 / 1920 * 0.75 =
    // 0.5; portrait at 720 gives 0.67 + 0.2 = 0.87, and at 1080 exactly 1 with nothing added.
    if (engine::Screen::width() > engine::Screen::height()) {
        imgCount = kLandscapeImgCount;
        ratio = width / kLandscapeReferenceWidth * kLandscapeRatio;
        imgPath += "h_";
        scale = kLandscapeScale;
    } else {
        ratio = width / kPortraitReferenceWidth;
        if (ratio < 1) ratio += kPortraitRatioBoost;
        imgPath += "p_";
    }
    btnView = Part(gameObject(), "BtnView");
    subjectView = Part(gameObject(), "SubjectView");
    contentPanel = Part(gameObject(), "ContentPanel");
    mainPanel = Part(gameObject(), "MainPanel");
    checkPanel = Part(gameObject(), "CheckPanel");
    if (engine::GameObject* node = Part(gameObject(), "ContentPanel/ContentScoView/Viewport/Content").Get()) {
        content = node->GetComponent<engine::ui::RectTransform>();
    }
    for (engine::GameObject* panel : {mainPanel.Get(), checkPanel.Get()}) {
        if (panel) panel->transform().SetLocalScale({ratio, ratio, ratio});
    }
    // isWidgetClick has to be set before Start runs. This step needs the parts and the finished
    // picture path from above.
    if (isWidgetClick) {
        Show(mainPanel, false);
        showContentPanel();
    }
    // The fetched company entry replaces both texts from the settings; a missing field gives an
    // empty text rather than the settings' value.
    if (QmCommon::checkConfigHashKey("company")) {
        QmCommon::showLog("QmUtils.checkConfigHashKey(company) == true");
        const QmJson company = QmCommon::getConfigJsonArryValue("company");
        const std::string companySubject =
            company.is_object() && company.contains("subject") ? ConfigText(company["subject"]) : "";
        const std::string contact =
            company.is_object() && company.contains("contact") ? ConfigText(company["contact"]) : "";
        QmCommon::showLog("subject subject" + companySubject);
        QmCommon::showLog("subject contact" + contact);
        subject = companySubject + std::string(QmLanguage::Pick(" Effective: 2021/11/1", " 生效时间: 2021/11/1"));
        email = contact;
    } else {
        QmCommon::showLog("QmUtils.checkConfigHashKey(company) == false");
    }
    // The handle still finds the view if the terms were laid out above and it has moved into the
    // scroll content.
    SetText(subjectView.Get(), "subject", subject);
    SetText(subjectView.Get(), "email", email);
}

void PrivacyPanel::Show(const engine::Handle<engine::GameObject>& part, bool visible) {
    if (engine::GameObject* object = part.Get()) object->SetActive(visible);
}

void PrivacyPanel::showContentPanel() {
    Show(contentPanel, true);
    // Pictures are requested on the first opening only; later ones just show the panel again.
    if (isLoadImage) return;
    isLoadImage = true;
    engine::ui::RectTransform* box = content.Get();
    if (!box) return;
    // Without an address there are no pictures to wait for: the terms show their texts at once.
    if (ServiceSettings::Current().privacyImageBaseUrl.empty()) {
        // Keeps imgCount one above the loaded pictures, the same relation that completes the set
        // in LoadImage.
        imgCount = imageLoadedCount + 1;
        ShowLoadedTerms();
        return;
    }
    // Landscape requests h_1.png to h_4.png, as imgCount is 5; portrait requests p_1.png to
    // p_7.png. The nodes are created here in number order, so the pictures keep it whichever
    // download ends first.
    for (int i = 1; i < imgCount; ++i) {
        engine::GameObject& child = engine::GameObject::Create("ChildNode", &box->transform());
        child.AddComponent<engine::ui::RectTransform>();
        child.AddComponent<engine::ui::RawImage>().raycastTarget = false;
        // Stays hidden until ShowLoadedTerms has all the pictures and activates the nodes.
        child.SetActive(false);
        StartCoroutine(LoadImage(imgPath + std::to_string(i) + ".png", &child));
    }
}

engine::Routine PrivacyPanel::LoadImage(std::string url, engine::GameObject* child) {
    // The node can be destroyed while the download runs, so it is held by handle and tested after
    // the wait.
    engine::Handle<engine::GameObject> node(child);
    std::shared_ptr<HttpTransfer> transfer = HttpTransfer::Start(url, nullptr, ServiceSettings::Current());
    engine::WaitAwaitable finished = Finished(*transfer);
    co_await finished;
    if (!transfer->succeeded() || !node) co_return;
    std::optional<engine::Image> picture = DecodePng(transfer->body());
    if (!picture || picture->empty()) co_return;

    ++imageLoadedCount;
    // The size is taken now because the picture is moved into the texture below.
    const engine::Vec2 size{static_cast<float>(picture->width) * scale, static_cast<float>(picture->height) * scale};
    auto* raw = node->GetComponent<engine::ui::RawImage>();
    raw->texture = std::make_shared<engine::Texture>(std::move(*picture));
    raw->rectTransform().sizeDelta = size;
    scrollViewHeight += size.y;
    if (engine::ui::RectTransform* box = content.Get())
        box->sizeDelta = {box->sizeDelta.x, scrollViewHeight + kContentExtraHeight};
    // With imgCount 5 this holds at the fourth picture, so only the last one to arrive lays out
    // the terms.
    if (imgCount == imageLoadedCount + 1) ShowLoadedTerms();
}

void PrivacyPanel::ShowLoadedTerms() {
    engine::ui::RectTransform* box = content.Get();
    if (!box) return;
    if (engine::GameObject* loading = Part(gameObject(), "ContentPanel/LoadingText").Get())
        engine::GameObject::Destroy(loading);
    for (engine::GameObject* view : {subjectView.Get(), btnView.Get()}) {
        if (view) view->transform().SetParent(&box->transform(), false);
    }
    Show(subjectView, true);
    Show(btnView, !isWidgetClick);
    // Brought to the end so that the stacking below places it under the texts and buttons.
    if (engine::Transform* last = box->transform().Find("lastObjBu")) last->SetAsLastSibling();
    // The content has no layout of its own: stack its children from the top, in order.
    float top = 0;
    for (int i = 0; i < box->transform().childCount(); ++i) {
        engine::GameObject& child = box->transform().GetChild(i)->gameObject();
        // This is where the pictures become visible. Opened from the widget, the button view stays
        // hidden, since there is nothing to accept.
        if (&child != btnView.Get() || !isWidgetClick) child.SetActive(true);
        auto* rect = child.GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        // Anchor and pivot sit at the top centre, so y runs downwards from 0: children 300 and 200
        // high go to 0 and -300, and top ends at 500.
        rect->SetAnchoredPosition({0, -top});
        // A hidden child takes no height, so it leaves no gap.
        if (child.activeSelf()) top += rect->sizeDelta.y;
    }
    // The taller of the two wins, so a stack higher than the pictures plus the extra height can
    // still be scrolled to its end.
    box->sizeDelta = {box->sizeDelta.x, std::max(scrollViewHeight + kContentExtraHeight, top)};
}

void PrivacyPanel::Back() {
    // Shares the close button's path, so both ways out of the terms behave alike; with the terms
    // hidden it does nothing.
    if (engine::GameObject* terms = contentPanel.Get(); terms && terms->activeSelf())
        OnBtnClickListener("BtnCloseContent");
}

void PrivacyPanel::OnBtnClickListener(const std::string& btnName) {
    QmCommon::showLog("PrivacyPanel btnName >>>" + btnName);
    if (btnName == "BtnOK") {
        engine::GameObject::Destroy(&gameObject());
        // Stored before the event goes out, so a listener already finds the acceptance saved.
        QMLocalStorage::setIntItem(QMLocalStorage::ST_KEY_PRIVACY_PANEL, 1);
        QmCommon::emitPrivacyEvent();
    } else if (btnName == "linkDesc") {
        Show(mainPanel, false);
        showContentPanel();
    } else if (btnName == "BtnCloseContent") {
        // Opened from the widget there is no question to return to, so closing the terms removes
        // the whole panel.
        if (isWidgetClick) {
            engine::GameObject::Destroy(&gameObject());
        } else {
            Show(mainPanel, true);
            Show(contentPanel, false);
        }
    } else if (btnName == "BtnCancel") {
        Show(mainPanel, false);
        Show(contentPanel, false);
        // The first refusal brings up the check panel; a refusal while that panel is showing exits
        // the game.
        if (engine::GameObject* check = checkPanel.Get(); check && check->activeSelf())
            QmCommon::exitGame();
        else
            Show(checkPanel, true);
    }
}

}  // namespace services
