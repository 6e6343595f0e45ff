#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Interface text, UTF-8, drawn with the interface font (Chinese included). Game code sets and
// reads the string; the colour is the graphic's colour.
class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    enum class Style { Normal, Bold };

    std::string text;
    // Canvas units (reference pixels) from the top of a line to the next.
    int fontSize = 36;
    // A font resource name ("Fonts/SIMHEI"); every name is served by the interface font.
    std::string font;
    Style fontStyle = Style::Normal;
    Anchor alignment = Anchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    // Multiplies the distance between lines.
    float lineSpacing = 1;

    // A dark rim around the glyphs for text over busy pictures; width in canvas units.
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.5f};
    float outlineWidth = 2;
    // A copy drawn behind, offset in canvas units (x right, y up).
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2, -2};

    // Size the text takes unwrapped, canvas units.
    Vec2 PreferredSize() const;

    void PopulateMesh(UiMesh& mesh) override;

private:
    // The lines as laid out for wrapWidth pixels (0: no wrapping).
    std::vector<std::string> Lines(int pixelSize, int wrapWidth) const;
    float PixelsPerUnit() const;

    // The picture of the laid-out block, kept until something that changes it changes.
    std::string cacheKey_;
    TexturePtr texture_;
};

}  // namespace engine::ui
