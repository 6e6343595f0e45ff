/*
 * Sends a click on any button below the widget to the terms: through the current tool on Android,
 * through the openPanel callback elsewhere.
 */
#include "services/widgets/PrivacyWidget.h"

#include "engine/core/Handle.h"
#include "services/core/PlatUtils.h"
#include "services/core/QmCommon.h"
#include "services/core/QmTool.h"
#include "services/widgets/NamedButtons.h"

namespace services {

void PrivacyWidget::Awake() {
    ListenToButtons(gameObject(), [self = engine::Handle<PrivacyWidget>(this)](const std::string&) {
        if (PrivacyWidget* widget = self.Get()) widget->OnBtnClickListener();
    });
}

void PrivacyWidget::OnBtnClickListener() {
    // On Android a missing tool means the click does nothing; openPanel is not used as a fallback.
    if (PlatUtils::isAndroid) {
        if (QmCommon::qmTool) QmCommon::qmTool->jumpPravicy();
    } else if (openPanel) {
        openPanel();
    }
}

}  // namespace services
