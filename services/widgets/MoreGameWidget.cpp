/*
 * Passes a click on any button below the widget to the current tool, and does nothing while no
 * tool is set.
 */
#include "services/widgets/MoreGameWidget.h"

#include "engine/core/Handle.h"
#include "services/core/QmCommon.h"
#include "services/core/QmTool.h"
#include "services/widgets/NamedButtons.h"

namespace services {

void MoreGameWidget::Awake() {
    // The handle makes a click after the widget is gone harmless.
    ListenToButtons(gameObject(), [self = engine::Handle<MoreGameWidget>(this)](const std::string&) {
        if (MoreGameWidget* widget = self.Get()) widget->OnBtnClickListener();
    });
}

void MoreGameWidget::OnBtnClickListener() {
    if (QmCommon::qmTool) QmCommon::qmTool->jumpMoreGame();
}

}  // namespace services
