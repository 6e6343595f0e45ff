#pragma once

#include <functional>
#include <string>

#include "services/core/ConfigValue.h"

namespace services {

enum class VibrateType : int { Short = 1, Long = 2 };

// The platform tool: what the services layer asks of the platform it runs on.
class QmTool {
public:
    using DeviceInfoCallback = std::function<void(bool ok, const std::string& message)>;

    virtual ~QmTool() = default;
    // Starts the platform side; the layer is initialised when it calls QmCommon::emitServerInit.
    virtual void init(const QmJson& configuration) = 0;
    virtual void jumpMoreGame() = 0;
    virtual void jumpPravicy() = 0;
    virtual void exitGame() = 0;
    virtual void vibrate(VibrateType type) = 0;
    virtual void getDeviceInfo(QmJson& deviceInfo, DeviceInfoCallback callback) = 0;
    virtual void showQmRealNameAuthPanel() = 0;
};

}  // namespace services
