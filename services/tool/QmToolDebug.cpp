#include "services/tool/QmToolDebug.h"

#include "engine/core/Log.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/QmCommon.h"
#include "services/settings/ServiceSettings.h"

namespace services {

void QmToolDebug::init(const QmJson&) {
    QmGameAnalytics::login([](bool ok, const std::string&) {
        if (ok) {
            QmCommon::showLog("测试模式拉取配置成功");
        } else if (ServiceSettings::Current().analyticsBaseUrl.empty()) {
            // Without an address there is nothing to fetch: a fact of this deployment, not a failure.
            // Past the layer's gate, which would hide an information line.
            engine::Log::Info("[QmCommon]:测试模式拉取配置失败");
        } else {
            QmCommon::showLog("测试模式拉取配置失败", QmLogType::Error);
        }
        if (QmCommon::instance) QmCommon::emitServerInit();
    });
}

void QmToolDebug::jumpMoreGame() { QmCommon::showLog("点击了更多游戏挂件"); }

void QmToolDebug::jumpPravicy() { QmCommon::showLog("点击了隐私协议挂件"); }

void QmToolDebug::exitGame() { QmCommon::showLog("调用退出游戏功能"); }

void QmToolDebug::vibrate(VibrateType type) {
    QmCommon::showLog(type == VibrateType::Short ? "调用了短震动" : "调用了长震动");
}

void QmToolDebug::getDeviceInfo(QmJson&, DeviceInfoCallback callback) {
    if (callback) callback(true, "微信获取设备信息完成");
}

}  // namespace services
