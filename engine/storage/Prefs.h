#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Static view of the current engine's saved progress, for game code. Every Set is on disk when it
// returns.
class Prefs {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    // Several changes saved as one: all of them or none survive a kill.
    static void Transaction(const std::function<void()>& changes);
};

}  // namespace engine
