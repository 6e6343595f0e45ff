#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "services/core/ConfigValue.h"

namespace engine {
class GameObject;
}

namespace services {

// Where an ad or widget goes: a location number, or a parent with margins in the parent's units
// (-1 = not set) and a scale. The screen size is taken when the record is made.
struct QmAdParame {
    static constexpr float kUnset = -1;

    int location = 0;
    bool isTimeRefresh = false;
    engine::Handle<engine::GameObject> parent;
    float left = kUnset;
    float top = kUnset;
    float right = kUnset;
    float bottom = kUnset;
    float scale = 1;
    int winSizeWidth = 0;   // px
    int winSizeHeight = 0;  // px

    QmAdParame();
    QmAdParame(int location, bool isTimeRefresh);
    QmAdParame(engine::GameObject* parent, float left, float top, float right, float bottom, float scale = 1);

    // "adParame: #location=... #scale=..."
    std::string ToString() const;
    // The native side's form: members in field order, "parent" always null.
    QmJson ToJson() const;
};

}  // namespace services
