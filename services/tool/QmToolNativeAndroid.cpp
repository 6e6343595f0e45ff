#include "services/tool/QmToolNativeAndroid.h"

#include <exception>

#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/core/QmUtils.h"

namespace services {

void QmToolNativeAndroid::init(const QmJson&) {
    try {
        if (QmUtils* utils = QmUtils::instance.Get()) utils->emitServerInit();
    } catch (const std::exception& e) {
        QmUtils::showLog(std::string("erro 初始化安卓端工具类异常！ #msg=") + e.what(), QmLogType::Error);
    }
}

void QmToolNativeAndroid::jumpMoreGame() {
    QmUtils::showLog("点击了更多游戏挂件");
    AndroidJavaClassHelper::CallStatic("showNativeMoreGame");
}

void QmToolNativeAndroid::jumpPravicy() {
    QmUtils::showLog("点击了隐私协议挂件");
    AndroidJavaClassHelper::CallStatic("showPrivacyAgreement");
}

void QmToolNativeAndroid::exitGame() {
    QmUtils::showLog("调用退出游戏功能");
    AndroidJavaClassHelper::CallStatic("gameExit");
}

void QmToolNativeAndroid::vibrate(VibrateType type) {
    if (type == VibrateType::Short) {
        QmUtils::showLog("调用了短震动");
        AndroidJavaClassHelper::CallStatic("vibrateShort");
    } else {
        QmUtils::showLog("调用了长震动");
        AndroidJavaClassHelper::CallStatic("vibrateLong");
    }
}

void QmToolNativeAndroid::getDeviceInfo(QmJson&, DeviceInfoCallback) {}

void QmToolNativeAndroid::showQmRealNameAuthPanel() {
    QmUtils::showLog("调用原生实名制认证弹窗");
    AndroidJavaClassHelper::CallStatic("showRealNameAuthPanel", {std::string()});
}

}  // namespace services
