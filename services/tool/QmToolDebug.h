#pragma once

#include "services/core/QmTool.h"

namespace services {

// The tool everywhere but Android: the analytics login fetches the configuration, the rest is logged.
class QmToolDebug : public QmTool {
public:
    // Logs in; the layer is initialised when the login answers, whether it succeeded or not.
    void init(const QmJson& configuration) override;
    void jumpMoreGame() override;
    void jumpPravicy() override;
    void exitGame() override;
    void vibrate(VibrateType type) override;
    void getDeviceInfo(QmJson& deviceInfo, DeviceInfoCallback callback) override;
    void showQmRealNameAuthPanel() override {}
};

}  // namespace services
