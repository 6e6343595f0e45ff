/*
 * Handles the buttons of the development ad views: each press is logged with its button name, then
 * the name decides whether the view is destroyed, an ad click is logged or nothing more happens.
 */
#include "services/widgets/NativeAdViews.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "services/core/QmCommon.h"
#include "services/widgets/NamedButtons.h"

namespace services {

void NativeAdView::Awake() {
    ListenToButtons(gameObject(), [self = engine::Handle<NativeAdView>(this)](const std::string& name) {
        // The listener holds a handle, so it does nothing once the view is gone.
        if (NativeAdView* view = self.Get()) view->OnBtnClickListener(name);
    });
}

void NativeAdView::OnBtnClickListener(const std::string& btnName) {
    if (engineLog_)
        engine::Log::Info(pressLog_ + btnName);
    else
        QmCommon::showLog(pressLog_ + btnName);
    if (btnName == "BtnClose") {
        engine::GameObject::Destroy(&gameObject());
    } else if (btnName == "BtnDownLoad" || btnName == "BtnHideDownLoad") {
        QmCommon::showLog(clickLog_);
    }
}

}  // namespace services
