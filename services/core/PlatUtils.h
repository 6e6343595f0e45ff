#pragma once

#include <string>

namespace services {

// Which platform the services layer runs on. The desktop build is neither Android nor the
// development editor: it takes the configuration resource, the development tool and ad
// back-end, and posts analytics over HTTP.
struct PlatUtils {
    static bool isAndroid;
    static bool isDebug;                // inside the development editor
    static std::string native_channel;  // channel named by the native configuration

    // Class-initial state; every new engine runs it.
    static void ResetStatics();
};

}  // namespace services
