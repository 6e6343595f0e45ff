/*
 * Forwards each static call to the store of the engine that is current at that moment. No state is
 * kept here, so the store's own rules on types, defaults and failed writes apply unchanged.
 */
#include "engine/storage/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

static KeyValueStore& Store() { return Engine::Current().store(); }

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int Prefs::GetInt(std::string_view key, int def) { return Store().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) { return Store().GetString(key, def); }
void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
// Prefs calls made inside changes reach the same store and so join its transaction.
void Prefs::Transaction(const std::function<void()>& changes) { Store().Transaction(changes); }

}  // namespace engine
