/*
 * Paints, blends and averages runs of samples through plain pointers, keeping no state between
 * calls. Where SSE2 is present, each function takes four samples or pixels at a time while four
 * remain, then a plain loop goes on from the same x. That loop does the whole run elsewhere, so
 * both ways must give the same bytes: a change to the rounding or channel order of one has to be
 * made in the other.
 */
#include "engine/render/SampleSpans.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::spans {
namespace {

static_assert(std::endian::native == std::endian::little, "samples and pixels are read as little-endian words");

constexpr std::uint32_t kOpaque = 0xff000000u;

// The top bytes are masked away, and the added 2 in each lane rounds to nearest: reds of 10, 10,
// 11 and 11 sum to 42, and 44 / 4 gives 11.
std::uint32_t AverageOf4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Red and blue side by side in 16-bit lanes, green alone: no sum reaches a lane's top.
    const std::uint32_t rb = (a & 0xff00ffu) + (b & 0xff00ffu) + (c & 0xff00ffu) + (d & 0xff00ffu) + 0x20002u;
    const std::uint32_t g = (a & 0xff00u) + (b & 0xff00u) + (c & 0xff00u) + (d & 0xff00u) + 0x200u;
    // The shift pushes each lane's low two bits into the lane below; the masks clear them.
    return ((rb >> 2) & 0xff00ffu) | ((g >> 2) & 0xff00u) | kOpaque;
}

}  // namespace

void BlendSpan(std::uint32_t* line, int n, const Blender& over) {
    int x = 0;
#if defined(__SSE2__)
    // Channels widened to 16 bits: x·(255 − a) + c·a + 128, then (v + v / 256) / 256, as Over does.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(over.keep));
    // Lanes are listed from the highest down, so red lands in lane 0. The fourth lane adds
    // nothing, which keeps a sample's zero top byte at zero.
    const __m128i add =
        _mm_set_epi16(0, static_cast<short>(over.b * over.a + 0x80), static_cast<short>(over.g * over.a + 0x80),
                      static_cast<short>(over.r * over.a + 0x80), 0, static_cast<short>(over.b * over.a + 0x80),
                      static_cast<short>(over.g * over.a + 0x80), static_cast<short>(over.r * over.a + 0x80));
    auto blend = [&](__m128i v) {
        // The largest value is 255 · 255 + 128 = 65153, so the low 16 bits of the product are
        // enough. Example: 100 under 200 at alpha 128 gives 12700 + 25600 + 128 = 38428, then
        // (38428 + 150) / 256 = 150.
        v = _mm_add_epi16(_mm_mullo_epi16(v, keep), add);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
        const __m128i lo = blend(_mm_unpacklo_epi8(dst, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) line[x] = over.Over(line[x]);
}

void FillRamp(std::uint32_t* line, int n, const std::int32_t start[3], const std::int32_t step[3]) {
    std::int32_t r = start[0], g = start[1], b = start[2];
    int x = 0;
#if defined(__SSE2__)
    // With at least four samples, the first vector's lanes all lie on the run, within the range
    // promised for the ramp.
    if (n >= 4) {
        // Each lane one sample further on: the same sums as one sample at a time.
        auto ramp = [](std::int32_t from, std::int32_t by) {
            return _mm_set_epi32(from + 3 * by, from + 2 * by, from + by, from);
        };
        __m128i vr = ramp(r, step[0]), vg = ramp(g, step[1]), vb = ramp(b, step[2]);
        const __m128i sr = _mm_set1_epi32(step[0] * 4), sg = _mm_set1_epi32(step[1] * 4),
                      sb = _mm_set1_epi32(step[2] * 4);
        for (; x + 4 <= n; x += 4) {
            // The whole part of each channel is below 256, so the shifted channels cannot overlap;
            // the fraction is cut off, not rounded.
            const __m128i word =
                _mm_or_si128(_mm_or_si128(_mm_srli_epi32(vr, 16), _mm_slli_epi32(_mm_srli_epi32(vg, 16), 8)),
                             _mm_slli_epi32(_mm_srli_epi32(vb, 16), 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), word);
            vr = _mm_add_epi32(vr, sr);
            vg = _mm_add_epi32(vg, sg);
            vb = _mm_add_epi32(vb, sb);
        }
        // Moves the plain sums past the x samples already painted: of 10 samples the vectors paint
        // 8, and the loop below resumes at start + 8 · step.
        r += step[0] * x;
        g += step[1] * x;
        b += step[2] * x;
    }
#endif
    for (; x < n; ++x, r += step[0], g += step[1], b += step[2]) {
        line[x] = Pack(static_cast<std::uint32_t>(r) >> 16, static_cast<std::uint32_t>(g) >> 16,
                       static_cast<std::uint32_t>(b) >> 16);
    }
}

void Resolve2x2(const std::uint32_t* top, const std::uint32_t* bottom, int width, std::uint8_t* out) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (; x + 4 <= width; x += 4) {
        const std::ptrdiff_t at = 2 * std::ptrdiff_t{x};
        const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
        const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at + 4));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at + 4));
        // Two pixels' samples widened to 16 bits, top and bottom summed: each half of p0 holds one
        // column of pixel 0, of p1 of pixel 1; the halves then sum to the pixels.
        auto pixels = [&](__m128i t, __m128i b) {
            const __m128i p0 = _mm_add_epi16(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero));
            const __m128i p1 = _mm_add_epi16(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero));
            // Left columns of both pixels in one vector, right columns in the other; their sum
            // holds two finished pixel totals of four samples each.
            const __m128i total = _mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1));
            return _mm_srli_epi16(_mm_add_epi16(total, two), 2);
        };
        const __m128i packed = _mm_packus_epi16(pixels(t0, b0), pixels(t1, b1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * std::ptrdiff_t{x}), _mm_or_si128(packed, opaque));
    }
#endif
    for (; x < width; ++x) {
        const std::ptrdiff_t at = 2 * std::ptrdiff_t{x};
        const std::uint32_t word = AverageOf4(top[at], top[at + 1], bottom[at], bottom[at + 1]);
        // Copied as bytes because `out` need not be aligned for a word.
        std::memcpy(out + 4 * std::ptrdiff_t{x}, &word, 4);
    }
}

}  // namespace engine::spans
