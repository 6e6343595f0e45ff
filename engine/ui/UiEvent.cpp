/*
 * Writes listener exceptions caught by UiEvent::Invoke to the error log.
 */
#include "engine/ui/UiEvent.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::ui {

void ReportListenerFailure(const char* what) { Log::Error(std::string("interface listener failed: ") + what); }

}  // namespace engine::ui
