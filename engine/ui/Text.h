#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A line of interface text. The renderer draws it; game code sets and reads the string.
class Text : public Component {
public:
    std::string text;
    int fontSize = 36;
    float color[4] = {1, 1, 1, 1};
};

}  // namespace engine
