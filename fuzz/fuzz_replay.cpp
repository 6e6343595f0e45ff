// libFuzzer target: see FuzzInputs.h.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and kept to the end of the process.
    static const fuzz::Workbench* workbench = new fuzz::Workbench();
    (void)workbench;
    fuzz::ReplayFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
