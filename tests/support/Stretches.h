#pragma once

#include <algorithm>

#include <gtest/gtest.h>

namespace support {

// How a bound over a stretch of ground is checked: stretches of several lengths from starts `step`
// apart over [from, to]; `check(x0, x1, read)` takes the bound once and reads densely inside with
// `read(visit)`, which calls `visit(x)` every 5 cm from x0 to x1, both ends included. Stops at the
// first fatal failure, so a wrong bound is told once and not for every point.
template <typename Check>
void ForEachStretch(float from, float to, float step, Check check) {
    for (const float span : {0.0f, 0.3f, 4.0f, 37.0f}) {
        for (float x0 = from; x0 <= to; x0 += step) {
            const float x1 = x0 + span;
            check(x0, x1, [x0, x1](auto&& visit) {
                for (float x = x0;; x = std::min(x1, x + 0.05f)) {
                    visit(x);
                    if (x == x1 || ::testing::Test::HasFatalFailure()) break;
                }
            });
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace support
