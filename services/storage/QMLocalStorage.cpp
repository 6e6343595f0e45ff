/*
 * Passes typed reads and writes straight to engine::Prefs, keeping no state or cache of its own.
 */
#include "services/storage/QMLocalStorage.h"

#include "engine/storage/Prefs.h"

namespace services {

// Keys go through without a prefix or check, so they share one namespace with whatever else uses
// Prefs and must not clash with it.
void QMLocalStorage::setIntItem(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
void QMLocalStorage::setStringItem(std::string_view key, std::string_view value) {
    engine::Prefs::SetString(key, value);
}
void QMLocalStorage::setFloatItem(std::string_view key, float value) { engine::Prefs::SetFloat(key, value); }

int QMLocalStorage::getIntItem(std::string_view key, int def) { return engine::Prefs::GetInt(key, def); }
std::string QMLocalStorage::getStringItem(std::string_view key, std::string_view def) {
    return engine::Prefs::GetString(key, def);
}
float QMLocalStorage::getFloatItem(std::string_view key, float def) { return engine::Prefs::GetFloat(key, def); }

}  // namespace services
