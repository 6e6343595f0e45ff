#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/tween/Fadeable.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// Base of everything drawn on a canvas. A graphic with raycastTarget set can be hit by pointers
// even when it draws nothing (an invisible hit area) or is fully transparent.
class Graphic : public Component, public Fadeable {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The object's RectTransform; one is added if the object has none.
    RectTransform& rectTransform();
    Canvas* canvas() const;

    // The triangles to draw in the object's own space, vertex colours final (drawColor applied);
    // the default draws nothing.
    virtual void PopulateMesh(UiMesh& mesh);
    // The colour every vertex gets multiplied by: colour times the tint of a button, say.
    Color drawColor() const { return color * tint; }
    // Set by selectables for their pressed and disabled looks; 1 when untouched.
    Color tint = Color::White();

    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    const std::shared_ptr<LifeToken>& FadeToken() const override { return Token(); }

protected:
    void Awake() override;
};

}  // namespace engine::ui
