#include "services/widgets/bannerad.h"

#include "services/ads/QmAdManager.h"
#include "services/core/QmUtils.h"
#include "services/core/ServiceCall.h"

namespace services {

void bannerad::OnEnable() {
    ServiceCall("banner on enable", [this] {
        if (QmUtils::adManager) QmUtils::adManager->showBannerAd(pos);
    });
}

void bannerad::OnDisable() {
    ServiceCall("banner on disable", [] {
        if (QmUtils::adManager) QmUtils::adManager->hideBannerAd();
    });
}

}  // namespace services
