#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "services/bridge/NativeBridge.h"

namespace services {

// Guarded static calls on the maker's native class through the installed NativeBridge:
//   AndroidJavaClassHelper::CallStatic("eventLevel", {3, std::string("start")});
//   std::optional<std::string> config = AndroidJavaClassHelper::CallStatic<std::string>("getLocalConfig");
// The class is opened on first use and kept. Any failure writes "JNI Call Error" to the error log;
// the typed call then returns nothing, the plain one false.
class AndroidJavaClassHelper {
public:
    static constexpr std::string_view JniClassName = "aa.b.c.a";
    static constexpr std::string_view kCallError = "JNI Call Error";

    static bool CallStatic(std::string_view method, const std::vector<NativeValue>& args = {});

    template <typename T>
    static std::optional<T> CallStatic(std::string_view method, const std::vector<NativeValue>& args = {}) {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                      "native calls return int, float or text");
        constexpr NativeType type = std::is_same_v<T, int>     ? NativeType::Int
                                    : std::is_same_v<T, float> ? NativeType::Float
                                                               : NativeType::String;
        std::optional<NativeValue> value = Call(method, args, type);
        if (!value) return std::nullopt;
        return std::get<T>(*value);
    }

    // Forgets the opened class, so the next call opens it again.
    static void Forget();

private:
    // The result, guaranteed to hold the asked type, or nothing after logging the failure.
    static std::optional<NativeValue> Call(std::string_view method, const std::vector<NativeValue>& args,
                                           NativeType type);
};

}  // namespace services
