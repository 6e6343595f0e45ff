/*
 * Puts up the services layer's privacy panel, banner, icon and toast in one guarded call.
 */
#include "app/ServicesPreview.h"

#include "services/QmUtils.h"
#include "services/ads/QmAdParame.h"
#include "services/core/ServiceCall.h"

namespace app {

void ShowServicesPreview() {
    using services::QmUtils;
    services::ServiceCall("services preview", [] {
        // Without an instance nothing appears, not even the panel and toast, which are not called
        // through it.
        if (!QmUtils::instance) return;
        QmUtils::showPrivacyPanel(false);
        QmUtils::instance->createNativeBanner();
        constexpr float kIconMargin = 40;  // canvas units from the top-left corner
        QmUtils::instance->createNativeIcon(services::QmAdParame(nullptr, kIconMargin, kIconMargin, -1, -1));
        QmUtils::showMsg("Nitro Ridge");
    });
}

}  // namespace app
