#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/core/ConfigValue.h"

namespace services {

// Details of an ad event; code kUnsetCode and empty texts are left out of the payload.
struct AdEventParameter {
    static constexpr int kUnsetCode = -999;

    int code = kUnsetCode;
    std::string msg;
    std::string tag;
    std::string adId;

    AdEventParameter() = default;
    explicit AdEventParameter(std::string id) : adId(std::move(id)) {}
    AdEventParameter(std::string id, int c, std::string m) : code(c), msg(std::move(m)), adId(std::move(id)) {}
    AdEventParameter(std::string id, int c, std::string m, std::string t)
        : code(c), msg(std::move(m)), tag(std::move(t)), adId(std::move(id)) {}
};

// One queued ad event (PnAdType and PnAdStatus codes), stamped when made.
struct EventAdInfo {
    int adType = 0;
    int adStatus = 0;
    std::optional<AdEventParameter> adEventParameter;
    std::int64_t time = 0;  // ms since 1970 UTC

    EventAdInfo(int type, int status, std::optional<AdEventParameter> parameter = std::nullopt);
    // {"ad_type", "ad_status", ["ad_id"], ["ad_info"], "time"}
    QmJson toJsonData() const;
};

// One level event ("start", "complete", "fail", "skip"), stamped when made.
struct EventLevelInfo {
    std::string levelStatus;
    int levelID = 0;
    std::int64_t time = 0;  // ms since 1970 UTC

    EventLevelInfo(std::string status, int level);
    // {"level_id", ["status" 1..4], "time"}
    QmJson toJsonData() const;
};

}  // namespace services
