#include "services/core/PlatUtils.h"

namespace services {

namespace {
constexpr int kReferenceWidth = 1920;  // px, the canvas reference
constexpr int kReferenceHeight = 1080;
}  // namespace

bool PlatUtils::isAndroid = false;
bool PlatUtils::isDebug = false;
std::string PlatUtils::native_channel;
int PlatUtils::screenWidth = kReferenceWidth;
int PlatUtils::screenHeight = kReferenceHeight;

void PlatUtils::ResetStatics() {
    isAndroid = false;
    isDebug = false;
    native_channel.clear();
    screenWidth = kReferenceWidth;
    screenHeight = kReferenceHeight;
}

}  // namespace services
