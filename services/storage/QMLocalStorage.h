#pragma once

#include <string>
#include <string_view>

namespace services {

// The services layer's own keys in the saved progress (engine Prefs: every write is on disk when
// the call returns).
class QMLocalStorage {
public:
    // User id on the maker's backend (int; -1 when absent).
    static constexpr std::string_view ST_KEY_UID = "st_key_uid";
    // Device UUID (text).
    static constexpr std::string_view ST_KEY_UUID = "st_key_uuid";
    // 1 once the privacy terms were accepted (int; -1 when absent).
    static constexpr std::string_view ST_KEY_PRIVACY_PANEL = "st_key_privacy_panel";

    static void setIntItem(std::string_view key, int value);
    static void setStringItem(std::string_view key, std::string_view value);
    static void setFloatItem(std::string_view key, float value);
    // The stored value, or `def` when the key is absent or holds another type.
    static int getIntItem(std::string_view key, int def);
    static std::string getStringItem(std::string_view key, std::string_view def);
    static float getFloatItem(std::string_view key, float def);
};

}  // namespace services
