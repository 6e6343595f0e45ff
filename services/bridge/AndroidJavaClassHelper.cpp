/*
 * Forwards static calls to the installed native bridge and turns exceptions into an empty result
 * plus log entries. Both public call forms go through Call, which opens the Java class once per
 * bridge and checks the result type.
 */
#include "services/bridge/AndroidJavaClassHelper.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace services {

namespace {

// The bridge the class was opened on; a newly installed bridge opens it again.
std::weak_ptr<NativeBridge>& OpenedOn() {
    // Held weakly, so remembering a bridge does not keep a replaced one alive.
    static std::weak_ptr<NativeBridge> opened;
    return opened;
}

bool Holds(const NativeValue& value, NativeType type) {
    switch (type) {
        case NativeType::Void: return true;
        case NativeType::Int: return std::holds_alternative<int>(value);
        case NativeType::Float: return std::holds_alternative<float>(value);
        case NativeType::String: return std::holds_alternative<std::string>(value);
    }
    return false;
}

}  // namespace

std::optional<NativeValue> AndroidJavaClassHelper::Call(std::string_view method, const std::vector<NativeValue>& args,
                                                        NativeType type) {
    try {
        std::shared_ptr<NativeBridge> bridge = NativeBridge::Current();
        if (OpenedOn().lock() != bridge) {
            bridge->OpenClass(JniClassName);
            // Recorded only after OpenClass returns; if that throws, the next call tries to open
            // the class again.
            OpenedOn() = bridge;
        }
        NativeValue value = bridge->CallStatic(JniClassName, method, args, type);
        // This check lets the typed CallStatic use std::get without a mismatch; Void accepts any
        // value.
        if (!Holds(value, type)) throw NativeCallError("result of the wrong type");
        return value;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kCallError));
        engine::Log::Debug(engine::Log::Cat("[QmCommon]:native ", method, ": ", e.what()));
    }
    return std::nullopt;
}

bool AndroidJavaClassHelper::CallStatic(std::string_view method, const std::vector<NativeValue>& args) {
    // A Void call that succeeds still yields an optional with a value, so has_value() separates
    // success from failure.
    return Call(method, args, NativeType::Void).has_value();
}

void AndroidJavaClassHelper::Forget() { OpenedOn().reset(); }

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&AndroidJavaClassHelper::Forget);
}  // namespace

}  // namespace services
