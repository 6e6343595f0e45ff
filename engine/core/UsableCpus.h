#pragma once

namespace engine {

// CPUs this process may run on: its affinity mask (what taskset or a container narrows), not the
// machine's count. At least 1.
int UsableCpuCount();

}  // namespace engine
