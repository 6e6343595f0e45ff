#include "services/widgets/PrivacyWidget.h"

#include "engine/core/Handle.h"
#include "services/core/PlatUtils.h"
#include "services/core/QmUtils.h"
#include "services/tool/QmTool.h"
#include "services/widgets/NamedButtons.h"

namespace services {

void PrivacyWidget::Awake() {
    ListenToButtons(gameObject(), [self = engine::Handle<PrivacyWidget>(this)](const std::string&) {
        if (PrivacyWidget* widget = self.Get()) widget->OnBtnClickListener();
    });
}

void PrivacyWidget::OnBtnClickListener() {
    if (PlatUtils::isAndroid) {
        if (QmUtils::qmTool) QmUtils::qmTool->jumpPravicy();
    } else {
        QmUtils::showPrivacyPanel(true);
    }
}

}  // namespace services
