#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kSubpixelBits = 8;
constexpr std::int64_t kSubpixel = 1 << kSubpixelBits;
constexpr std::int64_t kHalfSubpixel = kSubpixel / 2;
constexpr int kBandRows = 16;  // output rows a worker paints at a time
constexpr int kMaxThreads = 16;
constexpr size_t kSetupChunk = 256;  // triangles a worker sets up at a time, at least
constexpr size_t kMaxSetupChunks = 64;

std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

// A colour laid over samples at one alpha: x·a + dst·(255 − a), divided by 255 and rounded, with
// red and blue side by side in the 16-bit halves of one word (no sum reaches 65536).
struct Blender {
    std::uint32_t keep, redBlue, green;  // the colour's share, premultiplied, plus the rounding

    Blender(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
        : keep(255 - a), redBlue((r | (b << 16)) * a + 0x00800080u), green(g * a + 0x80u) {}

    [[gnu::always_inline]] std::uint32_t Over(std::uint32_t dst) const {
        std::uint32_t rb = (dst & 0x00ff00ffu) * keep + redBlue;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        std::uint32_t g = ((dst >> 8) & 0xffu) * keep + green;
        g = (g + (g >> 8)) >> 8;
        return rb | (g << 8);
    }
};

std::uint32_t Blend(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return Blender(r, g, b, a).Over(dst);
}

std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

struct SoftwareRasterizer::Setup {
    // Edge functions in subpixels, positive inside; bias folds in which edges own their boundary.
    std::int64_t a[3], b[3], c[3];
    double boundAtRow0[3], boundPerRow[3];  // the column where each edge crosses a row
    // Edges that bound a row from the left and from the right; level edges bound rows instead.
    int left[2], right[2];
    int leftCount = 0, rightCount = 0;
    int rowFirst, rowLast;  // sample rows
    bool flat;
    bool rowFlat;  // the colour changes from row to row only (vertical gradients)
    bool opaque;
    std::uint32_t r, g, bl, al;  // the flat colour
    // Planes over sample centres: red, green, blue and alpha 0..255, then u and v in texels.
    float base[6], dx[6], dy[6];
    const Image* texture = nullptr;  // its texels times the colour; nullptr paints the colour alone

    // Columns [first, last] of `row` inside the triangle, clipped to [0, width); empty if first > last.
    void Span(int row, int width, int& first, int& last) const {
        // The bounds are fractions with small denominators, so doubles place them on the right
        // side of every sample centre; which edge owns a boundary is folded into c.
        double lo = 0, hi = width - 1;
        for (int i = 0; i < leftCount; ++i) lo = std::max(lo, boundAtRow0[left[i]] + boundPerRow[left[i]] * row);
        for (int i = 0; i < rightCount; ++i) hi = std::min(hi, boundAtRow0[right[i]] + boundPerRow[right[i]] * row);
        if (lo > hi) {
            first = 1;
            last = 0;
            return;
        }
        // Both lie in [0, width - 1] here, so truncation is a floor.
        first = static_cast<int>(lo);
        if (first < lo) ++first;
        last = static_cast<int>(hi);
    }
};

namespace {

// Bilinear in 16.16 fixed point, clamped at the edges, as the window's renderer filters textures.
// Alpha comes first: most texels of text and icons are clear, and those need nothing more.
struct TexelSampler {
    static constexpr int kShift = 16;
    const Image& image;
    const std::uint8_t *p00 = nullptr, *p10 = nullptr, *p01 = nullptr, *p11 = nullptr;
    std::uint32_t fx = 0, fy = 0;  // 0..255 between the texel centres

    // 0..255 at (u, v) in texels, 16.16.
    std::uint32_t Alpha(std::int32_t u, std::int32_t v) {
        u = std::clamp(u, 0, (image.width - 1) << kShift);
        v = std::clamp(v, 0, (image.height - 1) << kShift);
        const int x0 = u >> kShift, y0 = v >> kShift;
        const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
        fx = static_cast<std::uint32_t>(u >> 8) & 0xff;
        fy = static_cast<std::uint32_t>(v >> 8) & 0xff;
        p00 = image.Pixel(x0, y0);
        p10 = image.Pixel(x1, y0);
        p01 = image.Pixel(x0, y1);
        p11 = image.Pixel(x1, y1);
        return Texel(3);
    }
    // After Alpha, for the same place.
    std::uint32_t Texel(int ch) const {
        const std::uint32_t top = p00[ch] * (256 - fx) + p10[ch] * fx;
        const std::uint32_t bottom = p01[ch] * (256 - fx) + p11[ch] * fx;
        return (top * (256 - fy) + bottom * fy) >> 16;
    }
};

}  // namespace

void SoftwareRasterizer::PaintTexturedSpan(const Setup& t, std::uint32_t* line, int x0, int x1, float cx, float cy) {
    float c[4];
    for (int ch = 0; ch < 4; ++ch) c[ch] = t.base[ch] + t.dx[ch] * cx + t.dy[ch] * cy;
    constexpr float kFixed = 65536.0f;
    auto fixed = [&](int ch) {
        return static_cast<std::int32_t>((t.base[ch] + t.dx[ch] * cx + t.dy[ch] * cy) * kFixed);
    };
    std::int32_t u = fixed(4), v = fixed(5);
    const auto du = static_cast<std::int32_t>(t.dx[4] * kFixed), dv = static_cast<std::int32_t>(t.dx[5] * kFixed);
    TexelSampler texel{*t.texture};
    constexpr float kInverse255 = 1.0f / 255.0f;
    for (int x = x0; x <= x1; ++x, u += du, v += dv) {
        const float alpha = static_cast<float>(texel.Alpha(u, v)) * c[3] * kInverse255;
        if (alpha >= 0.5f) {  // else it rounds to clear
            line[x] = Blend(line[x], Channel(static_cast<float>(texel.Texel(0)) * c[0] * kInverse255),
                            Channel(static_cast<float>(texel.Texel(1)) * c[1] * kInverse255),
                            Channel(static_cast<float>(texel.Texel(2)) * c[2] * kInverse255), Channel(alpha));
        }
        for (int ch = 0; ch < 4; ++ch) c[ch] += t.dx[ch];
    }
}

SoftwareRasterizer::SoftwareRasterizer(int supersample, int threads) : supersample_(std::clamp(supersample, 1, 4)) {
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, kMaxThreads);
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

SoftwareRasterizer::~SoftwareRasterizer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void SoftwareRasterizer::Prepare(const TriangleBatch& batch, size_t first, size_t last) {
    const float scale = static_cast<float>(supersample_);
    // The span bound at the first triangle: the last one starting at or before it.
    size_t span =
        static_cast<size_t>(std::upper_bound(batch.spans.begin(), batch.spans.end(), first * 3,
                                             [](size_t index, const TextureSpan& s) { return index < s.firstIndex; }) -
                            batch.spans.begin());
    const Image* texture = nullptr;
    if (span > 0) {
        const TexturePtr& bound = batch.spans[span - 1].texture;
        texture = bound && !bound->image().empty() ? &bound->image() : nullptr;
    }
    for (size_t n = first; n < last; ++n) {
        const size_t t = n * 3;
        rows_[n] = {std::numeric_limits<int>::max(), -1};  // until it proves visible
        while (span < batch.spans.size() && batch.spans[span].firstIndex <= t) {
            const TexturePtr& bound = batch.spans[span++].texture;
            texture = bound && !bound->image().empty() ? &bound->image() : nullptr;
        }
        const ScreenVertex* v[3] = {&batch.vertices[static_cast<size_t>(batch.indices[t])],
                                    &batch.vertices[static_cast<size_t>(batch.indices[t + 1])],
                                    &batch.vertices[static_cast<size_t>(batch.indices[t + 2])]};
        if (v[0]->a == 0 && v[1]->a == 0 && v[2]->a == 0) continue;
        std::int64_t x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = std::llround(static_cast<double>(v[i]->x) * scale * kSubpixel);
            y[i] = std::llround(static_cast<double>(v[i]->y) * scale * kSubpixel);
        }
        const std::int64_t area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
        if (area == 0) continue;
        // Left or right of every sample centre: the projection lets triangles reach well past the
        // picture's sides, and each of their rows would be walked for nothing.
        if (std::max({x[0], x[1], x[2]}) < kHalfSubpixel ||
            std::min({x[0], x[1], x[2]}) > static_cast<std::int64_t>(sampleWidth_) * kSubpixel - kHalfSubpixel) {
            continue;
        }
        if (area < 0) {
            std::swap(v[1], v[2]);
            std::swap(x[1], x[2]);
            std::swap(y[1], y[2]);
        }
        Setup s{};
        for (int e = 0; e < 3; ++e) {
            const int j = (e + 1) % 3;
            s.a[e] = -(y[j] - y[e]);
            s.b[e] = x[j] - x[e];
            // A shared edge runs the other way in its neighbour; exactly one of the two owns it.
            const bool owns = s.a[e] > 0 || (s.a[e] == 0 && s.b[e] > 0);
            s.c[e] = -(s.a[e] * x[e] + s.b[e] * y[e]) - (owns ? 0 : 1);
            if (s.a[e] != 0) {
                // a (x·S + S/2) + b (row·S + S/2) + c = 0, solved for x.
                const double a = static_cast<double>(s.a[e]), b = static_cast<double>(s.b[e]);
                s.boundAtRow0[e] = (-(b * kHalfSubpixel + static_cast<double>(s.c[e])) / a - kHalfSubpixel) / kSubpixel;
                s.boundPerRow[e] = -b / a;
            }
        }
        const std::int64_t top = std::min({y[0], y[1], y[2]}), bottom = std::max({y[0], y[1], y[2]});
        s.rowFirst = static_cast<int>(std::max<std::int64_t>(0, (top - kHalfSubpixel) / kSubpixel));
        s.rowLast = static_cast<int>(std::min<std::int64_t>(sampleHeight_ - 1, (bottom + kHalfSubpixel) / kSubpixel));
        for (int e = 0; e < 3; ++e) {
            if (s.a[e] > 0) {
                s.left[s.leftCount++] = e;
            } else if (s.a[e] < 0) {
                s.right[s.rightCount++] = e;
            } else {
                // A level edge lies on the top or bottom row of the box: trim the rows outside it.
                auto rowInside = [&](int row) {
                    return s.b[e] * (static_cast<std::int64_t>(row) * kSubpixel + kHalfSubpixel) + s.c[e] >= 0;
                };
                if (s.b[e] > 0) {
                    while (s.rowFirst <= s.rowLast && !rowInside(s.rowFirst)) ++s.rowFirst;
                } else {
                    while (s.rowLast >= s.rowFirst && !rowInside(s.rowLast)) --s.rowLast;
                }
            }
        }
        if (s.rowFirst > s.rowLast) continue;

        const auto same = [](const ScreenVertex& p, const ScreenVertex& q) {
            return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
        };
        s.texture = texture;
        s.flat = !texture && same(*v[0], *v[1]) && same(*v[0], *v[2]);
        s.opaque = v[0]->a == 255 && v[1]->a == 255 && v[2]->a == 255;
        s.r = v[0]->r;
        s.g = v[0]->g;
        s.bl = v[0]->b;
        s.al = v[0]->a;
        if (!s.flat) {
            // Planes through the three corners, in sample pixels.
            const float px[3] = {v[0]->x * scale, v[1]->x * scale, v[2]->x * scale};
            const float py[3] = {v[0]->y * scale, v[1]->y * scale, v[2]->y * scale};
            const float det = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
            const int channels = texture ? 6 : 4;
            for (int ch = 0; ch < channels; ++ch) {
                auto value = [&](int i) {
                    const ScreenVertex& p = *v[i];
                    switch (ch) {
                        case 0: return static_cast<float>(p.r);
                        case 1: return static_cast<float>(p.g);
                        case 2: return static_cast<float>(p.b);
                        case 3: return static_cast<float>(p.a);
                        // Texel centres sit half a texel in.
                        case 4: return p.u * static_cast<float>(texture->width) - 0.5f;
                        default: return p.v * static_cast<float>(texture->height) - 0.5f;
                    }
                };
                const float d1 = value(1) - value(0), d2 = value(2) - value(0);
                s.dx[ch] = (d1 * (py[2] - py[0]) - d2 * (py[1] - py[0])) / det;
                s.dy[ch] = (d2 * (px[1] - px[0]) - d1 * (px[2] - px[0])) / det;
                s.base[ch] = value(0) - s.dx[ch] * px[0] - s.dy[ch] * py[0];
            }
            constexpr float kFlatSlope = 1e-4f;  // colour steps per sample: less is not visible
            s.rowFlat = !texture && std::fabs(s.dx[0]) < kFlatSlope && std::fabs(s.dx[1]) < kFlatSlope &&
                        std::fabs(s.dx[2]) < kFlatSlope && std::fabs(s.dx[3]) < kFlatSlope;
        }
        triangles_[n] = s;
        rows_[n] = {s.rowFirst, s.rowLast};
    }
}

void SoftwareRasterizer::PaintBand(int band) {
    const int outFirst = band * bandRows_;
    const int outLast = std::min(out_->height, outFirst + bandRows_) - 1;
    const int rowFirst = outFirst * supersample_, rowLast = (outLast + 1) * supersample_ - 1;
    const int width = sampleWidth_;
    // Each worker paints its band in a buffer of its own, small enough to stay in the cache: the
    // whole frame's samples would go to memory and back several times.
    thread_local std::vector<std::uint32_t> samples;
    samples.assign(static_cast<size_t>(rowLast - rowFirst + 1) * static_cast<size_t>(width), clear_);
    auto sampleRow = [&](int row) { return samples.data() + static_cast<std::ptrdiff_t>(row - rowFirst) * width; };

    for (size_t i = 0; i < triangles_.size(); ++i) {
        // Every band passes over every triangle: the compact row ranges keep that pass in the cache.
        if (rows_[i].last < rowFirst || rows_[i].first > rowLast) continue;
        const Setup& t = triangles_[i];
        const int first = std::max(t.rowFirst, rowFirst), last = std::min(t.rowLast, rowLast);
        for (int row = first; row <= last; ++row) {
            int x0, x1;
            t.Span(row, width, x0, x1);
            if (x0 > x1) continue;
            std::uint32_t* line = sampleRow(row);
            const float cy = static_cast<float>(row) + 0.5f, cx = static_cast<float>(x0) + 0.5f;
            if (t.texture) {
                PaintTexturedSpan(t, line, x0, x1, cx, cy);
                continue;
            }
            if (t.flat || t.rowFlat) {
                std::uint32_t r = t.r, g = t.g, b = t.bl, a = t.al;
                if (!t.flat) {
                    float c[4];
                    for (int ch = 0; ch < 4; ++ch) c[ch] = t.base[ch] + t.dx[ch] * cx + t.dy[ch] * cy;
                    r = Channel(c[0]), g = Channel(c[1]), b = Channel(c[2]), a = Channel(c[3]);
                }
                if (a == 255) {
                    std::fill(line + x0, line + x1 + 1, Pack(r, g, b));
                } else {
                    const Blender over(r, g, b, a);
                    for (int x = x0; x <= x1; ++x) line[x] = over.Over(line[x]);
                }
                continue;
            }
            float c[4];
            for (int ch = 0; ch < 4; ++ch) c[ch] = t.base[ch] + t.dx[ch] * cx + t.dy[ch] * cy;
            if (t.opaque) {
                // 16.16 fixed point; the corners' colours bound every sample inside.
                constexpr float kOne = 65536.0f;
                std::int32_t f[3], step[3];
                for (int ch = 0; ch < 3; ++ch) {
                    f[ch] = static_cast<std::int32_t>(std::clamp(c[ch], 0.0f, 255.0f) * kOne + 0.5f * kOne);
                    step[ch] = static_cast<std::int32_t>(t.dx[ch] * kOne);
                }
                // Linear along the span: when both ends are in range, so is every sample between.
                bool inRange = true;
                for (int ch = 0; ch < 3; ++ch) {
                    const std::int64_t end = f[ch] + static_cast<std::int64_t>(step[ch]) * (x1 - x0);
                    inRange = inRange && end >= 0 && end < (256 << 16);
                }
                if (inRange) {
                    for (int x = x0; x <= x1; ++x) {
                        line[x] = Pack(static_cast<std::uint32_t>(f[0]) >> 16, static_cast<std::uint32_t>(f[1]) >> 16,
                                       static_cast<std::uint32_t>(f[2]) >> 16);
                        for (int ch = 0; ch < 3; ++ch) f[ch] += step[ch];
                    }
                    continue;
                }
                for (int x = x0; x <= x1; ++x) {
                    line[x] = Pack(static_cast<std::uint32_t>(std::clamp(f[0] >> 16, 0, 255)),
                                   static_cast<std::uint32_t>(std::clamp(f[1] >> 16, 0, 255)),
                                   static_cast<std::uint32_t>(std::clamp(f[2] >> 16, 0, 255)));
                    for (int ch = 0; ch < 3; ++ch) f[ch] += step[ch];
                }
                continue;
            }
            for (int x = x0; x <= x1; ++x) {
                line[x] = Blend(line[x], Channel(c[0]), Channel(c[1]), Channel(c[2]), Channel(c[3]));
                for (int ch = 0; ch < 4; ++ch) c[ch] += t.dx[ch];
            }
        }
    }

    // Average each pixel's samples into the picture.
    const int s = supersample_;
    const std::uint32_t count = static_cast<std::uint32_t>(s * s);
    const std::uint32_t reciprocal = (65536u + count / 2) / count;  // 16.16, a multiply instead of a divide
    for (int oy = outFirst; oy <= outLast; ++oy) {
        std::uint8_t* dst = out_->Pixel(0, oy);
        if (s == 2) {
            // The common case, two channels at a time: red and blue sums fit in 16-bit lanes.
            const std::uint32_t* top = sampleRow(oy * 2);
            const std::uint32_t* bottom = top + width;
            for (int ox = 0; ox < out_->width; ++ox, dst += 4, top += 2, bottom += 2) {
                const std::uint32_t rb = (top[0] & 0xff00ffu) + (top[1] & 0xff00ffu) + (bottom[0] & 0xff00ffu) +
                                         (bottom[1] & 0xff00ffu) + 0x20002u;
                const std::uint32_t g = ((top[0] >> 8) & 0xffu) + ((top[1] >> 8) & 0xffu) + ((bottom[0] >> 8) & 0xffu) +
                                        ((bottom[1] >> 8) & 0xffu) + 2;
                dst[0] = static_cast<std::uint8_t>((rb & 0xffffu) >> 2);
                dst[1] = static_cast<std::uint8_t>(g >> 2);
                dst[2] = static_cast<std::uint8_t>((rb >> 16) >> 2);
                dst[3] = 255;
            }
            continue;
        }
        for (int ox = 0; ox < out_->width; ++ox, dst += 4) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int sy = 0; sy < s; ++sy) {
                const std::uint32_t* src = sampleRow(oy * s + sy) + static_cast<std::ptrdiff_t>(ox) * s;
                for (int sx = 0; sx < s; ++sx) {
                    r += src[sx] & 0xff;
                    g += (src[sx] >> 8) & 0xff;
                    b += (src[sx] >> 16) & 0xff;
                }
            }
            dst[0] = static_cast<std::uint8_t>(std::min(255u, ((r + count / 2) * reciprocal) >> 16));
            dst[1] = static_cast<std::uint8_t>(std::min(255u, ((g + count / 2) * reciprocal) >> 16));
            dst[2] = static_cast<std::uint8_t>(std::min(255u, ((b + count / 2) * reciprocal) >> 16));
            dst[3] = 255;
        }
    }
}

void SoftwareRasterizer::Draw(const TriangleBatch& batch, Color clear, int width, int height, Image& out) {
    if (width <= 0 || height <= 0) {
        out = Image();
        return;
    }
    if (out.width != width || out.height != height) out = Image(width, height);
    sampleWidth_ = width * supersample_;
    sampleHeight_ = height * supersample_;
    clear_ = Pack(Color::ToByte(clear.r), Color::ToByte(clear.g), Color::ToByte(clear.b));
    out_ = &out;
    bandRows_ = kBandRows;
    // Triangles are set up side by side too, each into its own slot so that the order stays.
    const size_t count = batch.TriangleCount();
    triangles_.resize(count);
    rows_.resize(count);
    const int chunks = static_cast<int>(std::min<size_t>((count + kSetupChunk - 1) / kSetupChunk, kMaxSetupChunks));
    const std::function<void(int)> prepare = [&](int chunk) {
        Prepare(batch, count * static_cast<size_t>(chunk) / static_cast<size_t>(chunks),
                count * static_cast<size_t>(chunk + 1) / static_cast<size_t>(chunks));
    };
    RunOnWorkers(chunks, prepare);
    const int bands = (height + bandRows_ - 1) / bandRows_;
    const std::function<void(int)> paint = [this](int band) { PaintBand(band); };
    RunOnWorkers(bands, paint);
    out_ = nullptr;
}

void SoftwareRasterizer::RunOnWorkers(int jobs, const std::function<void(int)>& job) {
    std::unique_lock lock(mutex_);
    job_ = &job;
    jobCount_ = jobs;
    nextJob_ = 0;
    jobsLeft_ = jobs;
    ++generation_;
    wake_.notify_all();
    while (nextJob_ < jobCount_) {
        const int mine = nextJob_++;
        lock.unlock();
        job(mine);
        lock.lock();
        --jobsLeft_;
    }
    done_.wait(lock, [this] { return jobsLeft_ == 0; });
    job_ = nullptr;
}

void SoftwareRasterizer::WorkerLoop() {
    unsigned seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        while (job_ && nextJob_ < jobCount_) {
            const int mine = nextJob_++;
            const std::function<void(int)>* job = job_;
            lock.unlock();
            (*job)(mine);
            lock.lock();
            if (--jobsLeft_ == 0) done_.notify_all();
        }
    }
}

}  // namespace engine
