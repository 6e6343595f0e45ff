/*
 * Forwards the tool's actions to the native Android side: each action writes a log line and then
 * calls a static Java method by name through AndroidJavaClassHelper. Initialisation makes no
 * native call and only announces that the services are ready.
 */
#include "services/tool/QmToolNativeAndroid.h"

#include <exception>

#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/core/QmCommon.h"

namespace services {

// Emits the event during this very call, so whoever depends on it must be listening beforehand. An
// exception from a listener that reaches this point is logged here if it derives from
// std::exception.
void QmToolNativeAndroid::init(const QmJson&) {
    try {
        if (QmCommon::instance) QmCommon::emitServerInit();
    } catch (const std::exception& e) {
        QmCommon::showLog(std::string("erro 初始化安卓端工具类异常！ #msg=") + e.what(), QmLogType::Error);
    }
}

void QmToolNativeAndroid::jumpMoreGame() {
    QmCommon::showLog("点击了更多游戏挂件");
    AndroidJavaClassHelper::CallStatic("showNativeMoreGame");
}

void QmToolNativeAndroid::jumpPravicy() {
    QmCommon::showLog("点击了隐私协议挂件");
    AndroidJavaClassHelper::CallStatic("showPrivacyAgreement");
}

void QmToolNativeAndroid::exitGame() {
    QmCommon::showLog("调用退出游戏功能");
    AndroidJavaClassHelper::CallStatic("gameExit");
}

void QmToolNativeAndroid::vibrate(VibrateType type) {
    // Anything other than Short takes the long vibration.
    if (type == VibrateType::Short) {
        QmCommon::showLog("调用了短震动");
        AndroidJavaClassHelper::CallStatic("vibrateShort");
    } else {
        QmCommon::showLog("调用了长震动");
        AndroidJavaClassHelper::CallStatic("vibrateLong");
    }
}

void QmToolNativeAndroid::getDeviceInfo(QmJson&, DeviceInfoCallback) {}

void QmToolNativeAndroid::showQmRealNameAuthPanel() {
    QmCommon::showLog("调用原生实名制认证弹窗");
    AndroidJavaClassHelper::CallStatic("showRealNameAuthPanel", {std::string()});
}

}  // namespace services
