#include "services/widgets/insterad.h"

#include "services/ads/QmAdManager.h"
#include "services/core/QmUtils.h"
#include "services/core/ServiceCall.h"

namespace services {

void insterad::OnEnable() {
    ServiceCall("interstitial on enable", [this] {
        if (QmUtils::adManager) QmUtils::adManager->showIntersititialAd(pos);
    });
}

}  // namespace services
