#pragma once

#include <optional>
#include <string>

#include "services/core/ConfigValue.h"

namespace services {

// What the native configuration names for this application.
struct QmNativeAndroidConfig {
    std::string appId;
    std::string version = "1.0.0";
    std::string channel = "1.0.0";
};

// The development tool's record.
struct QmDebugConfig {
    std::string appId;
    std::string version = "1.0.0";
};

// Platform-independent settings of the configuration resource.
struct QmOtherConfig {
    std::string pn_app_id;  // the application on the maker's analytics backend; empty: not configured
};

// Typed per-platform records of the services configuration. otherConfig comes with the holder;
// the platform's record is made by init_local_config.
struct QmCommonConfig {
    std::optional<QmDebugConfig> debugConfig;
    std::optional<QmNativeAndroidConfig> androidConfig;
    QmOtherConfig otherConfig;

    // Checks the loaded configuration object and fills the platform's record. False (logged)
    // when there is nothing to check.
    bool init_local_config(const std::optional<QmJson>& config);
};

}  // namespace services
