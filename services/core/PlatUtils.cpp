/*
 * Holds the platform flags and channel text that other services read, and registers a reset
 * returning them to false and empty.
 */
#include "services/core/PlatUtils.h"
#include "engine/core/StaticResets.h"

namespace services {

bool PlatUtils::isAndroid = false;
bool PlatUtils::isDebug = false;
std::string PlatUtils::native_channel;

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&PlatUtils::ResetStatics);
}  // namespace

void PlatUtils::ResetStatics() {
    isAndroid = false;
    isDebug = false;
    native_channel.clear();
}

}  // namespace services
