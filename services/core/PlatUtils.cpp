#include "services/core/PlatUtils.h"

namespace services {

bool PlatUtils::isAndroid = false;
bool PlatUtils::isDebug = false;
std::string PlatUtils::native_channel;

void PlatUtils::ResetStatics() {
    isAndroid = false;
    isDebug = false;
    native_channel.clear();
}

}  // namespace services
