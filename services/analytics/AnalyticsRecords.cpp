/*
 * Builds the JSON records for ad and level events that the analytics uploads carry. The
 * constructors stamp the time, so an ad event that waits in a queue reports when it happened and
 * not when it was sent.
 */
#include "services/analytics/AnalyticsRecords.h"

#include <array>
#include <string_view>
#include <utility>

#include "services/core/QmCommon.h"

namespace services {

namespace {

// The level statuses and their codes on the backend.
constexpr std::array<std::pair<std::string_view, int>, 4> kLevelStatusCodes = {
    {{"start", 1}, {"complete", 2}, {"fail", 3}, {"skip", 4}}};

}  // namespace

EventAdInfo::EventAdInfo(int type, int status, std::optional<AdEventParameter> parameter)
    : adType(type), adStatus(status), adEventParameter(std::move(parameter)), time(QmCommon::ConvertDateTimeToLong()) {}

QmJson EventAdInfo::toJsonData() const {
    QmJson json = QmJson::object();
    json["ad_type"] = adType;
    json["ad_status"] = adStatus;
    if (adEventParameter) {
        const AdEventParameter& p = *adEventParameter;
        // A set ad id goes out twice, here and inside "ad_info"; there "adId" is written even when
        // empty.
        if (!p.adId.empty()) json["ad_id"] = p.adId;
        QmJson info = QmJson::object();
        info["adId"] = p.adId;
        if (p.code != AdEventParameter::kUnsetCode) info["code"] = p.code;
        if (!p.msg.empty()) info["msg"] = p.msg;
        if (!p.tag.empty()) info["tag"] = p.tag;
        json["ad_info"] = std::move(info);
    }
    json["time"] = time;
    return json;
}

EventLevelInfo::EventLevelInfo(std::string status, int level)
    : levelStatus(std::move(status)), levelID(level), time(QmCommon::ConvertDateTimeToLong()) {}

QmJson EventLevelInfo::toJsonData() const {
    QmJson json = QmJson::object();
    json["level_id"] = levelID;
    // The text is matched exactly against the table: "fail" gives 3, while an unlisted status
    // leaves "status" out of the record.
    for (const auto& [name, code] : kLevelStatusCodes) {
        if (levelStatus == name) json["status"] = code;
    }
    json["time"] = time;
    return json;
}

}  // namespace services
