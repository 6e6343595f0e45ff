#pragma once

#include <memory>

#include "engine/core/Handle.h"

namespace engine {

// Anything with an alpha a tween can fade: sprites, text, UI images.
class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // Cleared when the fadeable goes; a fade on it then dies without touching it.
    virtual const std::shared_ptr<LifeToken>& FadeToken() const = 0;
};

}  // namespace engine
