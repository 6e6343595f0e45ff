#pragma once

#include <cstdint>

// The inner loops of the CPU rasteriser over runs of samples, four at a time where the machine
// has the vector instructions (SSE2 on every x86-64), with plain loops that give the same bytes
// elsewhere. A sample is a word 0x00BBGGRR: red is the first byte in memory.
namespace engine::spans {

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

// A colour laid over samples at one alpha: x·a + dst·(255 − a), divided by 255 and rounded, with
// red and blue side by side in the 16-bit halves of one word (no sum reaches 65536).
struct Blender {
    std::uint32_t keep, redBlue, green;  // the colour's share, premultiplied, plus the rounding
    std::uint32_t r, g, b, a;

    Blender(std::uint32_t red, std::uint32_t grn, std::uint32_t blu, std::uint32_t alpha)
        : keep(255 - alpha),
          redBlue((red | (blu << 16)) * alpha + 0x00800080u),
          green(grn * alpha + 0x80u),
          r(red),
          g(grn),
          b(blu),
          a(alpha) {}

    [[gnu::always_inline]] std::uint32_t Over(std::uint32_t dst) const {
        std::uint32_t rb = (dst & 0x00ff00ffu) * keep + redBlue;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        std::uint32_t gg = ((dst >> 8) & 0xffu) * keep + green;
        gg = (gg + (gg >> 8)) >> 8;
        return rb | (gg << 8);
    }
};

// Lays one colour over the n samples from `line` on.
void BlendSpan(std::uint32_t* line, int n, const Blender& over);

// Paints n opaque samples of a colour ramp in 16.16 fixed point: channel c (red, green, blue)
// starts at start[c] and moves by step[c] a sample, staying within [0, 256 << 16).
void FillRamp(std::uint32_t* line, int n, const std::int32_t start[3], const std::int32_t step[3]);

// Averages each 2 × 2 block of samples (rows `top` and `bottom`, 2·width samples each) into
// `width` RGBA pixels, opaque, rounded to nearest.
void Resolve2x2(const std::uint32_t* top, const std::uint32_t* bottom, int width, std::uint8_t* out);

}  // namespace engine::spans
