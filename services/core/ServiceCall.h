#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace services {

// Runs a call from the game into the services layer so that its failure only skips that call:
// anything thrown is logged with `what` and swallowed. True when the call returned normally.
template <typename Call>
bool ServiceCall(std::string_view what, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warn("services call failed (" + std::string(what) + "): " + e.what());
    } catch (...) {
        engine::Log::Warn("services call failed (" + std::string(what) + ")");
    }
    return false;
}

}  // namespace services
