/*
 * Turns the loaded services configuration into the typed record for the current platform, from its
 * keys on Android and as plain defaults elsewhere, and refuses a missing configuration.
 */
#include "services/core/QmCommonConfig.h"

#include "services/core/PlatUtils.h"
#include "services/core/QmCommon.h"

namespace services {

namespace {

void CopyText(const QmJson& config, const char* key, std::string& into) {
    auto it = config.find(key);
    // An absent key leaves the field's default, so a missing version stays 1.0.0.
    if (it != config.end()) into = ConfigText(*it);
}

}  // namespace

bool QmCommonConfig::init_local_config(const std::optional<QmJson>& config) {
    if (!config) {
        QmCommon::showLog("本地配置为空，验证失败！", QmLogType::Error);
        return false;
    }
    if (PlatUtils::isAndroid) {
        QmNativeAndroidConfig android;
        CopyText(*config, "app_id", android.appId);
        CopyText(*config, "version", android.version);
        // The check keeps the record's default channel out of native_channel when the
        // configuration names none.
        if (config->contains("channel")) {
            CopyText(*config, "channel", android.channel);
            PlatUtils::native_channel = android.channel;
        }
        androidConfig = android;
        return true;
    }
    debugConfig = QmDebugConfig{};
    return true;
}

}  // namespace services
