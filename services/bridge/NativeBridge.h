#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

// An argument of, or the result from, a static call into the native component. Empty for none.
using NativeValue = std::variant<std::monostate, int, float, std::string>;
enum class NativeType { Void, Int, Float, String };

// Raised by a bridge when a class or method is missing or a call fails; the message is the
// platform's.
class NativeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Static calls into the platform's native component by class and method name. On Android an
// implementation over JNI is installed at start-up; elsewhere the default answers "not available".
// Main thread only.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    // Finds the class; throws NativeCallError when it is not there.
    virtual void OpenClass(std::string_view className) = 0;
    // Calls a static method and returns a value of the asked type (empty for Void).
    // Throws NativeCallError.
    virtual NativeValue CallStatic(std::string_view className, std::string_view method,
                                   const std::vector<NativeValue>& args, NativeType result) = 0;

    // The bridge in use, and the one to use from now on (nullptr restores the default).
    static std::shared_ptr<NativeBridge> Current();
    static void Install(std::shared_ptr<NativeBridge> bridge);
};

// The bridge of platforms without a native component.
class UnavailableNativeBridge : public NativeBridge {
public:
    static constexpr std::string_view kMessage = "native component not available";
    void OpenClass(std::string_view className) override;
    NativeValue CallStatic(std::string_view className, std::string_view method, const std::vector<NativeValue>& args,
                           NativeType result) override;
};

}  // namespace services
