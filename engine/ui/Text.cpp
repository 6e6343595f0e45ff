/*
 * Lays text out in lines, renders them into one white picture and draws that as coloured quads.
 * PopulateMesh turns canvas units into whole pixels, has Lines break the text, joins the rendered
 * lines in texture_, then adds quads in canvas units again. The picture is rebuilt only when
 * cacheKey_ no longer matches, so whatever changes its pixels must be part of that key.
 * PreferredSize measures through the same Lines, without wrapping or a picture.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr int kOutlineCopies = 8;  // the rim is the text drawn at eight offsets around it

// Returns the index after the character at i, stepping over UTF-8 continuation bytes (10xxxxxx): a
// three-byte Chinese character moves i by 3. It advances by at least one, so the loop in Lines
// ends on malformed text too.
size_t NextCodepoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Column and Row rely on Anchor listing three columns per row: MiddleRight is 5, so column 2 and
// row 1.
int Column(Text::Anchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(Text::Anchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

float Text::PixelsPerUnit() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1;
}

std::vector<std::string> Text::Lines(int pixelSize, int wrapWidth) const {
    const bool bold = fontStyle == Style::Bold;
    std::vector<std::string> out;
    size_t start = 0;
    // The <= gives empty text, or what follows a final newline, a line of its own: "a\n" becomes
    // "a" and "". The result thus has at least one line, which the clamp in PopulateMesh needs.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view paragraph(text.data() + start, end - start);
        if (wrapWidth <= 0) {
            out.emplace_back(paragraph);
        } else {
            // Greedy: break at the last space that fits, or between any two characters (Chinese
            // has no spaces).
            std::string line;
            for (size_t i = 0; i < paragraph.size();) {
                size_t next = NextCodepoint(paragraph, i);
                std::string_view cp = paragraph.substr(i, next - i);
                i = next;
                std::string candidate = line + std::string(cp);
                // With room for four equal characters, "ab cd" overflows at d: "ab" is stored, the
                // space dropped, and the line goes on as "cd". A character wider than the limit
                // still gets placed, since an empty line is not tested.
                if (!line.empty() && Font::LineWidth(candidate, pixelSize, bold) > wrapWidth) {
                    size_t space = line.rfind(' ');
                    if (space != std::string::npos && space > 0) {
                        out.push_back(line.substr(0, space));
                        line = line.substr(space + 1) + std::string(cp);
                    } else {
                        out.push_back(line);
                        line = cp == " " ? std::string() : std::string(cp);
                    }
                } else {
                    line = std::move(candidate);
                }
            }
            out.push_back(line);
        }
        start = end + 1;
    }
    return out;
}

Vec2 Text::PreferredSize() const {
    const float s = PixelsPerUnit();
    // Measured at the rounded pixel size that is drawn, then divided back: 36 units at scale 1.5
    // is 54 px.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * s)));
    auto lines = Lines(px, 0);
    int width = 0;
    for (const auto& line : lines) width = std::max(width, Font::LineWidth(line, px, fontStyle == Style::Bold));
    const float height = static_cast<float>(lines.size()) * Font::LineHeight(px) * lineSpacing;
    return {static_cast<float>(width) / s, height / s};
}

void Text::PopulateMesh(UiMesh& mesh) {
    if (text.empty()) return;
    const Rect r = rectTransform().rect();
    const float s = PixelsPerUnit();
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * s)));
    const bool bold = fontStyle == Style::Bold;
    const int wrap =
        horizontalOverflow == HorizontalOverflow::Wrap && r.width > 0 ? static_cast<int>(std::floor(r.width * s)) : 0;
    const int heightLimit =
        verticalOverflow == VerticalOverflow::Truncate ? static_cast<int>(std::floor(r.height * s)) : -1;
    // Row, colours, shadow and outline are left out: they affect only the quads, which are added
    // anew on each call.
    const std::string key = Log::Cat(text, '\x1f', Font::Generation(), ' ', px, ' ', bold, ' ', wrap, ' ', heightLimit,
                                     ' ', Column(alignment), ' ', lineSpacing);
    if (key != cacheKey_) {
        cacheKey_ = key;
        // Dropped first, so text with nothing to show leaves no texture, and the matching key
        // spares later calls the work.
        texture_.reset();
        auto lines = Lines(px, wrap);
        // At least 1, as it divides the height limit below: 100 px at 30 per line keeps 3 lines.
        const int skip = std::max(1, static_cast<int>(std::lround(Font::LineHeight(px) * lineSpacing)));
        // Lines that do not fit are cut, but the first always shows.
        if (heightLimit >= 0)
            lines.resize(std::clamp<size_t>(static_cast<size_t>(heightLimit / skip), 1, lines.size()));
        std::vector<engine::Image> pictures;
        int width = 0, height = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            pictures.push_back(Font::RenderLine(lines[i], px, bold));
            width = std::max(width, pictures.back().width);
            if (!pictures.back().empty())
                height = std::max(height, static_cast<int>(i) * skip + pictures.back().height);
        }
        if (width > 0 && height > 0) {
            engine::Image block(width, height);
            for (size_t i = 0; i < pictures.size(); ++i) {
                const engine::Image& line = pictures[i];
                const int x0 = Column(alignment) == 0   ? 0
                               : Column(alignment) == 1 ? (width - line.width) / 2
                                                        : width - line.width;
                const int y0 = static_cast<int>(i) * skip;
                for (int y = 0; y < line.height && y0 + y < height; ++y) {
                    for (int x = 0; x < line.width; ++x) {
                        std::uint8_t* dst = block.Pixel(x0 + x, y0 + y);
                        const std::uint8_t* src = line.Pixel(x, y);
                        dst[0] = dst[1] = dst[2] = 255;
                        // The larger alpha wins, so lines that overlap at tight spacing do not
                        // erase each other.
                        dst[3] = std::max(dst[3], src[3]);
                    }
                }
            }
            texture_ = std::make_shared<Texture>(std::move(block));
        }
    }
    if (!texture_) return;

    const float w = static_cast<float>(texture_->width()) / s;
    const float h = static_cast<float>(texture_->height()) / s;
    const float left = Column(alignment) == 0   ? r.xMin()
                       : Column(alignment) == 1 ? r.center().x - w * 0.5f
                                                : r.xMax() - w;
    const float top = Row(alignment) == 0 ? r.yMax() : Row(alignment) == 1 ? r.center().y + h * 0.5f : r.yMin() + h;
    mesh.texture = texture_;
    auto quad = [&](Vec2 offset, Color c) {
        const float x = left + offset.x, y = top + offset.y;
        mesh.AddQuad({x, y - h}, {x, y}, {x + w, y}, {x + w, y - h}, c);
    };
    const Color main = drawColor();
    // Shadow and rim are added before the text so that it lies over them; their alpha is scaled by
    // the text's, so all fade together.
    if (shadow) quad(shadowOffset, shadowColor.WithAlpha(shadowColor.a * main.a));
    if (outline) {
        for (int i = 0; i < kOutlineCopies; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kOutlineCopies;
            quad({std::cos(a) * outlineWidth, std::sin(a) * outlineWidth},
                 outlineColor.WithAlpha(outlineColor.a * main.a));
        }
    }
    quad({}, main);
}

}  // namespace engine::ui
