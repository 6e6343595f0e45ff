/*
 * The language flag starts as English and returns to English on every static reset.
 */
#include "services/core/QmLanguage.h"

#include "engine/core/StaticResets.h"

namespace services {

bool QmLanguage::english = true;

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset([] { QmLanguage::english = true; });
}  // namespace

}  // namespace services
