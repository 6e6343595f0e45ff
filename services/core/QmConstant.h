#pragma once

#include <string_view>

#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/storage/QMLocalStorage.h"

namespace services {

// The layer's fixed names, said once where they are used and gathered here.
struct QmConstant {
    static constexpr std::string_view JniClassName = AndroidJavaClassHelper::JniClassName;
    static constexpr std::string_view ST_KEY_UID = QMLocalStorage::ST_KEY_UID;
    static constexpr std::string_view ST_KEY_UUID = QMLocalStorage::ST_KEY_UUID;
    static constexpr std::string_view ST_KEY_PRIVACY_PANEL = QMLocalStorage::ST_KEY_PRIVACY_PANEL;
};

}  // namespace services
