#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/UsableCpus.h"
#include "engine/render/SampleSpans.h"

namespace engine {
namespace {

constexpr int kSubpixelBits = 8;
constexpr std::int64_t kSubpixel = 1 << kSubpixelBits;
constexpr std::int64_t kHalfSubpixel = kSubpixel / 2;
constexpr int kBandRows = 16;  // output rows a worker paints at a time
constexpr int kMaxThreads = 16;
constexpr size_t kSetupChunk = 256;  // triangles a worker sets up at a time, at least
constexpr size_t kMaxSetupChunks = 64;

using spans::Blender;
using spans::Pack;

std::uint32_t Blend(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return Blender(r, g, b, a).Over(dst);
}

std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

struct SoftwareRasterizer::Setup {
    // Edge functions in subpixels, positive inside; bias folds in which edges own their boundary.
    std::int64_t a[3], b[3], c[3];
    // Where the edges that bound a row from the left and from the right cross it: at row 0 and
    // per row. A triangle has at most two of each; a missing one never binds. Level edges bound
    // rows instead.
    double leftAt0[2], leftPerRow[2], rightAt0[2], rightPerRow[2];
    int rowFirst, rowLast;  // sample rows
    bool flat;
    bool rowFlat;  // the colour changes from row to row only (vertical gradients)
    bool opaque;
    // Opaque and untextured: with its neighbours it may hide whole rows of what came before.
    bool solid;
    std::int64_t xMin, xMax;     // its extent in subpixels
    std::uint32_t r, g, bl, al;  // the flat colour
    // Planes over sample centres: red, green, blue and alpha 0..255, then u and v in texels.
    float base[6], dx[6], dy[6];
    const Image* texture = nullptr;  // its texels times the colour; nullptr paints the colour alone

    // Columns [first, last] of `row` inside the triangle, clipped to [0, width); empty if first > last.
    void Span(int row, int width, int& first, int& last) const {
        // The bounds are fractions with small denominators, so doubles place them on the right
        // side of every sample centre; which edge owns a boundary is folded into c.
        const double y = row;
        const double lo = std::max({0.0, leftAt0[0] + leftPerRow[0] * y, leftAt0[1] + leftPerRow[1] * y});
        const double hi = std::min(
            {static_cast<double>(width - 1), rightAt0[0] + rightPerRow[0] * y, rightAt0[1] + rightPerRow[1] * y});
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

int RenderThreadCount(const char* setting, int usableCpus, std::string* problem) {
    if (setting && *setting) {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(setting, &end, 10);
        if (errno == 0 && *end == '\0' && n >= 1 && n <= kMaxThreads) return static_cast<int>(n);
        if (problem) {
            *problem = Log::Cat("NITRO_RENDER_THREADS='", setting, "' is not a whole number from 1 to ", kMaxThreads,
                                "; painting with one thread per usable CPU");
        }
    }
    return std::clamp(usableCpus, 1, kMaxThreads);
}

int RenderThreadCount() {
    std::string problem;
    const int threads = RenderThreadCount(std::getenv("NITRO_RENDER_THREADS"), UsableCpuCount(), &problem);
    if (!problem.empty()) Log::Warn(problem);
    return threads;
}

int RenderThreadsBeside(const char* setting, int usableCpus, std::string* problem) {
    std::string why;
    const int threads = RenderThreadCount(setting, usableCpus, &why);
    const bool set = setting && *setting && why.empty();
    if (problem) *problem = why;
    if (set) return threads > 1 ? threads : 0;
    return threads - 1;
}

int RenderThreadsBeside() {
    std::string problem;
    const int threads = RenderThreadsBeside(std::getenv("NITRO_RENDER_THREADS"), UsableCpuCount(), &problem);
    if (!problem.empty()) Log::Warn(problem);
    return threads;
}

SoftwareRasterizer::SoftwareRasterizer(int supersample, int threads) : supersample_(std::clamp(supersample, 1, 4)) {
    if (threads <= 0) threads = RenderThreadCount();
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
        }
        // Missing bounds sit far outside any picture.
        constexpr double kNever = 1e30;
        s.leftAt0[0] = s.leftAt0[1] = -kNever;
        s.rightAt0[0] = s.rightAt0[1] = kNever;
        s.leftPerRow[0] = s.leftPerRow[1] = s.rightPerRow[0] = s.rightPerRow[1] = 0;
        int lefts = 0, rights = 0;
        for (int e = 0; e < 3; ++e) {
            if (s.a[e] == 0) continue;
            // a (x·S + S/2) + b (row·S + S/2) + c = 0, solved for x.
            const double a = static_cast<double>(s.a[e]), b = static_cast<double>(s.b[e]);
            const double at0 = (-(b * kHalfSubpixel + static_cast<double>(s.c[e])) / a - kHalfSubpixel) / kSubpixel;
            if (s.a[e] > 0) {
                s.leftAt0[lefts] = at0;
                s.leftPerRow[lefts++] = -b / a;
            } else {
                s.rightAt0[rights] = at0;
                s.rightPerRow[rights++] = -b / a;
            }
        }
        const std::int64_t top = std::min({y[0], y[1], y[2]}), bottom = std::max({y[0], y[1], y[2]});
        s.rowFirst = static_cast<int>(std::max<std::int64_t>(0, (top - kHalfSubpixel) / kSubpixel));
        s.rowLast = static_cast<int>(std::min<std::int64_t>(sampleHeight_ - 1, (bottom + kHalfSubpixel) / kSubpixel));
        for (int e = 0; e < 3; ++e) {
            if (s.a[e] == 0) {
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
        s.solid = s.opaque && !texture;
        s.xMin = std::min({x[0], x[1], x[2]});
        s.xMax = std::max({x[0], x[1], x[2]});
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

void SoftwareRasterizer::FindOccluders(size_t count) {
    // Runs of solid triangles in a row of the batch (a rectangle, or what clipping made of one)
    // that reach across the whole picture; whether they cover a row is for the band to see.
    occluders_.clear();
    const std::int64_t right = static_cast<std::int64_t>(sampleWidth_) * kSubpixel - kHalfSubpixel;
    size_t i = 0;
    while (i < count) {
        if (rows_[i].first > rows_[i].last || !triangles_[i].solid) {
            ++i;
            continue;
        }
        Run run{i, i, std::numeric_limits<int>::max(), -1};
        std::int64_t lo = std::numeric_limits<std::int64_t>::max(), hi = std::numeric_limits<std::int64_t>::min();
        for (; i < count && i - run.first < kMaxRun && rows_[i].first <= rows_[i].last && triangles_[i].solid; ++i) {
            lo = std::min(lo, triangles_[i].xMin);
            hi = std::max(hi, triangles_[i].xMax);
            run.rowFirst = std::min(run.rowFirst, rows_[i].first);
            run.rowLast = std::max(run.rowLast, rows_[i].last);
        }
        run.last = i;
        if (lo <= kHalfSubpixel && hi >= right) occluders_.push_back(run);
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
    const int rows = rowLast - rowFirst + 1;
    samples.resize(static_cast<size_t>(rows) * static_cast<size_t>(width));
    auto sampleRow = [&](int row) { return samples.data() + static_cast<std::ptrdiff_t>(row - rowFirst) * width; };
    if (under_) {
        // Nothing lands in the band: it is the picture under it as it was.
        bool touched = false;
        for (size_t i = first_; i < rows_.size() && !touched; ++i)
            touched = rows_[i].last >= rowFirst && rows_[i].first <= rowLast;
        if (!touched) {
            for (int oy = outFirst; oy <= outLast; ++oy)
                std::memcpy(out_->Pixel(0, oy), under_->Pixel(0, oy), static_cast<size_t>(out_->width) * 4);
            return;
        }
    }

    // Rows that an opaque triangle, or a pair of them side by side (a rectangle), paints across
    // from edge to edge hide all that came before in that row: the sky behind the hills, each
    // backdrop layer behind the next. Those earlier triangles, and the clear, are left out there.
    thread_local std::vector<int> cover;  // per row of the band: the first triangle painted, or -1
    cover.assign(static_cast<size_t>(rows), -1);
    for (const Run& run : occluders_) {
        if (run.rowLast < rowFirst || run.rowFirst > rowLast) continue;
        for (int row = std::max(run.rowFirst, rowFirst); row <= std::min(run.rowLast, rowLast); ++row) {
            // The run's spans in this row, by their left end; covered once they join from 0 to the last column.
            std::pair<int, int> spans[kMaxRun];
            int count = 0;
            for (size_t i = run.first; i < run.last; ++i) {
                const Setup& t = triangles_[i];
                if (row < t.rowFirst || row > t.rowLast) continue;
                int x0, x1;
                t.Span(row, width, x0, x1);
                if (x0 <= x1) spans[count++] = {x0, x1};
            }
            std::sort(spans, spans + count);
            int reach = -1;
            for (int k = 0; k < count && spans[k].first <= reach + 1; ++k) reach = std::max(reach, spans[k].second);
            int& first = cover[static_cast<size_t>(row - rowFirst)];
            if (reach == width - 1) first = std::max(first, static_cast<int>(run.first));
        }
    }
    for (int row = rowFirst; row <= rowLast; ++row) {
        if (cover[static_cast<size_t>(row - rowFirst)] >= 0) continue;
        std::uint32_t* line = sampleRow(row);
        if (!under_) {
            std::fill(line, line + width, clear_);
            continue;
        }
        // Every sample of a pixel starts as the picture's pixel: where nothing lands it stays exact.
        const std::uint8_t* src = under_->Pixel(0, row / supersample_);
        for (int px = 0; px < under_->width; ++px, src += 4) {
            std::fill_n(line + static_cast<std::ptrdiff_t>(px) * supersample_, supersample_,
                        Pack(src[0], src[1], src[2]));
        }
    }

    for (size_t i = first_; i < triangles_.size(); ++i) {
        // Every band passes over every triangle: the compact row ranges keep that pass in the cache.
        if (rows_[i].last < rowFirst || rows_[i].first > rowLast) continue;
        const Setup& t = triangles_[i];
        const int first = std::max(t.rowFirst, rowFirst), last = std::min(t.rowLast, rowLast);
        const int index = static_cast<int>(i);
        for (int row = first; row <= last; ++row) {
            if (index < cover[static_cast<size_t>(row - rowFirst)]) continue;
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
                    spans::BlendSpan(line + x0, x1 - x0 + 1, Blender(r, g, b, a));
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
                    spans::FillRamp(line + x0, x1 - x0 + 1, f, step);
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
            // Translucent shading: 16.16 fixed point as above, clamped where the ends leave the range.
            constexpr float kOne = 65536.0f;
            std::int32_t f[4], step[4];
            bool inRange = true;
            for (int ch = 0; ch < 4; ++ch) {
                f[ch] = static_cast<std::int32_t>(std::clamp(c[ch], 0.0f, 255.0f) * kOne + 0.5f * kOne);
                step[ch] = static_cast<std::int32_t>(t.dx[ch] * kOne);
                const std::int64_t end = f[ch] + static_cast<std::int64_t>(step[ch]) * (x1 - x0);
                inRange = inRange && end >= 0 && end < (256 << 16);
            }
            auto channel = [inRange](std::int32_t v) {
                return static_cast<std::uint32_t>(inRange ? v >> 16 : std::clamp(v >> 16, 0, 255));
            };
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t a = channel(f[3]);
                if (a != 0) line[x] = Blend(line[x], channel(f[0]), channel(f[1]), channel(f[2]), a);
                for (int ch = 0; ch < 4; ++ch) f[ch] += step[ch];
            }
        }
    }

    // Average each pixel's samples into the picture. A sample's word is the pixel's R, G, B bytes
    // in memory order already; the alpha byte is set opaque.
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint32_t kOpaque = 0xff000000u;
    const int s = supersample_;
    const std::uint32_t count = static_cast<std::uint32_t>(s * s);
    const std::uint32_t reciprocal = (65536u + count / 2) / count;  // 16.16, a multiply instead of a divide
    for (int oy = outFirst; oy <= outLast; ++oy) {
        std::uint8_t* dst = out_->Pixel(0, oy);
        if (s == 1) {
            const std::uint32_t* src = sampleRow(oy);
            for (int ox = 0; ox < out_->width; ++ox, dst += 4) {
                const std::uint32_t word = src[ox] | kOpaque;
                std::memcpy(dst, &word, 4);
            }
            continue;
        }
        if (s == 2) {
            const std::uint32_t* top = sampleRow(oy * 2);
            spans::Resolve2x2(top, top + width, out_->width, dst);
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
    DrawRange(batch, 0, batch.TriangleCount(), clear, nullptr, width, height, out);
}

void SoftwareRasterizer::DrawFirst(const TriangleBatch& batch, size_t count, Color clear, int width, int height,
                                   Image& out) {
    DrawRange(batch, 0, std::min(count, batch.TriangleCount()), clear, nullptr, width, height, out);
}

void SoftwareRasterizer::DrawOver(const TriangleBatch& batch, size_t first, const Image& under, Image& out) {
    DrawRange(batch, std::min(first, batch.TriangleCount()), batch.TriangleCount(), Color::Black(), &under, under.width,
              under.height, out);
}

void SoftwareRasterizer::DrawRange(const TriangleBatch& batch, size_t first, size_t last, Color clear,
                                   const Image* under, int width, int height, Image& out) {
    if (width <= 0 || height <= 0) {
        out = Image();
        return;
    }
    if (out.width != width || out.height != height) out = Image(width, height);
    sampleWidth_ = width * supersample_;
    sampleHeight_ = height * supersample_;
    clear_ = Pack(Color::ToByte(clear.r), Color::ToByte(clear.g), Color::ToByte(clear.b));
    out_ = &out;
    under_ = under;
    first_ = first;
    bandRows_ = kBandRows;
    // Triangles are set up side by side too, each into its own slot so that the order stays; those
    // before `first` are left out.
    triangles_.resize(last);
    rows_.resize(last);
    for (size_t n = 0; n < first; ++n) rows_[n] = {std::numeric_limits<int>::max(), -1};
    const size_t count = last - first;
    const int chunks = static_cast<int>(std::min<size_t>((count + kSetupChunk - 1) / kSetupChunk, kMaxSetupChunks));
    const std::function<void(int)> prepare = [&](int chunk) {
        Prepare(batch, first + count * static_cast<size_t>(chunk) / static_cast<size_t>(chunks),
                first + count * static_cast<size_t>(chunk + 1) / static_cast<size_t>(chunks));
    };
    RunOnWorkers(chunks, prepare);
    FindOccluders(last);
    const int bands = (height + bandRows_ - 1) / bandRows_;
    const std::function<void(int)> paint = [this](int band) { PaintBand(band); };
    RunOnWorkers(bands, paint);
    out_ = nullptr;
    under_ = nullptr;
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
