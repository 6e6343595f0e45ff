/*
 * Passes the request to the ad manager inside a ServiceCall, and does nothing when there is no
 * manager.
 */
#include "services/widgets/insterad.h"

#include "services/ads/QmAdManager.h"
#include "services/core/QmCommon.h"
#include "services/core/ServiceCall.h"

namespace services {

void insterad::OnEnable() {
    ServiceCall("interstitial on enable", [this] {
        if (QmCommon::adManager) QmCommon::adManager->showIntersititialAd(pos);
    });
}

}  // namespace services
