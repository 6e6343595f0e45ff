/*
 * Keeps the one bridge that native calls go through. The slot starts with a bridge that throws on
 * every use, and Install puts such a bridge back when given null, so Current() returns a usable
 * pointer and callers need no null check.
 */
#include "services/bridge/NativeBridge.h"

#include "engine/core/StaticResets.h"

namespace services {

namespace {

std::shared_ptr<NativeBridge>& Slot() {
    static std::shared_ptr<NativeBridge> bridge = std::make_shared<UnavailableNativeBridge>();
    return bridge;
}

// The platform installs its bridge after it makes its engine.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset([] { NativeBridge::Install(nullptr); });

}  // namespace

// Returns shared ownership, so a bridge replaced during a call lives until the caller lets go.
std::shared_ptr<NativeBridge> NativeBridge::Current() { return Slot(); }

void NativeBridge::Install(std::shared_ptr<NativeBridge> bridge) {
    Slot() = bridge ? std::move(bridge) : std::make_shared<UnavailableNativeBridge>();
}

void UnavailableNativeBridge::OpenClass(std::string_view) { throw NativeCallError(std::string(kMessage)); }

NativeValue UnavailableNativeBridge::CallStatic(std::string_view, std::string_view, const std::vector<NativeValue>&,
                                                NativeType) {
    throw NativeCallError(std::string(kMessage));
}

}  // namespace services
