#include "services/widgets/MoreGameWidget.h"

#include "engine/core/Handle.h"
#include "services/core/QmUtils.h"
#include "services/tool/QmTool.h"
#include "services/widgets/NamedButtons.h"

namespace services {

void MoreGameWidget::Awake() {
    ListenToButtons(gameObject(), [self = engine::Handle<MoreGameWidget>(this)](const std::string&) {
        if (MoreGameWidget* widget = self.Get()) widget->OnBtnClickListener();
    });
}

void MoreGameWidget::OnBtnClickListener() {
    if (QmUtils::qmTool) QmUtils::qmTool->jumpMoreGame();
}

}  // namespace services
