#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace services {

// The privacy-terms panel. At start-up the player must accept the terms ("BtnOK"; stored under
// "st_key_privacy_panel"); declining twice exits. Opened from the privacy widget it only shows
// the terms. The terms are pictures downloaded from the privacy-image address of the settings.
class PrivacyPanel : public engine::Component {
public:
    static constexpr float kContentExtraHeight = 850;  // canvas units below the last picture
    static constexpr int kLandscapeImgCount = 5;       // one more than the pictures
    static constexpr float kLandscapeScale = 1.2f;
    static constexpr float kLandscapeRatio = 0.75f;
    static constexpr float kPortraitRatioBoost = 0.2f;       // added to narrow portrait screens
    static constexpr float kLandscapeReferenceWidth = 1920;  // px
    static constexpr float kPortraitReferenceWidth = 1080;   // px

    float ratio = 1;
    int imgCount = 8;
    float scale = 1.5f;
    std::string imgPath;  // the privacy-image address
    float scrollViewHeight = 0;
    engine::Handle<engine::ui::RectTransform> content;
    bool isLoadImage = false;
    std::string subject;
    std::string email;
    engine::Handle<engine::GameObject> btnView, subjectView, contentPanel, mainPanel, checkPanel;
    bool isWidgetClick = false;
    int imageLoadedCount = 0;

    void OnBtnClickListener(const std::string& btnName);
    void showContentPanel();
    // Esc or the controller's B: leaves the terms; the start-up question still wants an answer.
    void Back();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadImage(std::string url, engine::GameObject* child);
    void ShowLoadedTerms();
    static void Show(const engine::Handle<engine::GameObject>& part, bool visible);
};

}  // namespace services
