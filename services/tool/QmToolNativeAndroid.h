#pragma once

#include "services/core/QmTool.h"

namespace services {

// The tool on Android: the native component does the work.
class QmToolNativeAndroid : public QmTool {
public:
    void init(const QmJson& configuration) override;
    void jumpMoreGame() override;
    void jumpPravicy() override;
    void exitGame() override;
    void vibrate(VibrateType type) override;
    // The native component gives no device information: never calls back.
    void getDeviceInfo(QmJson& deviceInfo, DeviceInfoCallback callback) override;
    void showQmRealNameAuthPanel() override;
};

}  // namespace services
