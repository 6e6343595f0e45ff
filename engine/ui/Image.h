#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// A box filled with colour or a sprite, optionally a rounded box or an ellipse (so buttons look
// right without any bitmap), and optionally cut by a fill amount: a progress bar or a clock.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class Shape { Rectangle, RoundedRectangle, Ellipse };
    // fillOrigin values: which edge or corner the fill grows from.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    // Painted across the box; tinted by the colour. Empty: plain colour.
    TexturePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    Shape shape = Shape::Rectangle;
    // Corner radius of a rounded box, canvas units (capped at half the shorter side).
    float cornerRadius = 16;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Sizes the box to the sprite's pixels.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) override;

private:
    float fillAmount_ = 1;
};

// A box showing a texture, or a part of it: camera snapshots, downloaded pictures.
class RawImage : public Graphic {
public:
    TexturePtr texture;
    // The part of the texture shown, normalised, y down from the top row.
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UiMesh& mesh) override;
};

}  // namespace engine::ui
