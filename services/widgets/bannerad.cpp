/*
 * Ties the banner to the component's enabled state: enabling asks the ad manager for it, disabling
 * hides it, and without a manager neither does anything.
 */
#include "services/widgets/bannerad.h"

#include "services/ads/QmAdManager.h"
#include "services/core/QmCommon.h"
#include "services/core/ServiceCall.h"

namespace services {

void bannerad::OnEnable() {
    ServiceCall("banner on enable", [this] {
        if (QmCommon::adManager) QmCommon::adManager->showBannerAd(pos);
    });
}

void bannerad::OnDisable() {
    ServiceCall("banner on disable", [] {
        if (QmCommon::adManager) QmCommon::adManager->hideBannerAd();
    });
}

}  // namespace services
