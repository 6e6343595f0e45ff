/*
 * Turns a batch of screen triangles into a frame on an SDL renderer, on the CPU path once cpu_
 * exists and on the GPU path until then. The GPU path scales the vertices, draws them span by span
 * with cached textures, and may go through a larger target that is copied down. The CPU path
 * paints into lastFrame_ and streams it through target_. A background painter works with cpu_ and
 * lastFrame_, so both must be left alone until it has been waited for. Its frame reaches the
 * output on a later DrawFrame or on Finish.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/BackgroundPainter.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {
namespace {

// Whether a texture of this format holds the bytes B, G, R and then alpha or padding.
bool BlueFirst(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

// R, G, B, A bytes into B, G, R, A: the order most windows keep their pixels in. Four pixels at a
// time in a vector of the compiler's; the copy to the window waits on it.
void SwapRedAndBlue(const std::uint8_t* from, std::uint8_t* to, int pixels) {
    using Words = std::uint32_t __attribute__((vector_size(16)));
    constexpr int kLanes = 4;
    int i = 0;
    for (; i + kLanes <= pixels; i += kLanes) {
        Words p;
        std::memcpy(&p, from + static_cast<ptrdiff_t>(i) * 4, sizeof p);
        // Green and alpha stay in place while the outer two colour bytes trade places: 0xff302010
        // becomes 0xff102030.
        p = (p & 0xff00ff00u) | ((p << 16) & 0x00ff0000u) | ((p >> 16) & 0xffu);
        std::memcpy(to + static_cast<ptrdiff_t>(i) * 4, &p, sizeof p);
    }
    for (; i < pixels; ++i) {
        std::uint32_t p;
        std::memcpy(&p, from + static_cast<ptrdiff_t>(i) * 4, 4);
        p = (p & 0xff00ff00u) | ((p << 16) & 0x00ff0000u) | ((p >> 16) & 0xffu);
        std::memcpy(to + static_cast<ptrdiff_t>(i) * 4, &p, 4);
    }
}

}  // namespace

// The vertices are scratch space refilled by each Paint that has triangles, kept here so their
// memory is reused from frame to frame.
struct SdlRenderer::Buffers {
    std::vector<SDL_Vertex> vertices;
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        // Weak, so the cache does not keep a texture's pixels alive; its expiry is what tells
        // DropUnusedTextures to free the SDL copy.
        std::weak_ptr<const Texture> source;
    };
    // The textures of recent batches, by texture id; dropped once their source is gone.
    std::unordered_map<std::uint64_t, Uploaded> textures;
};

SdlRenderer::SdlRenderer(int supersample)
    : supersample_(std::clamp(supersample, 1, 4)), buffers_(std::make_unique<Buffers>()) {}

// A subclass may have called DestroyRenderer already: the second call finds null pointers and an
// empty cache, and does nothing.
SdlRenderer::~SdlRenderer() { DestroyRenderer(); }

// The painter goes first, since it may still be painting. Textures go before the renderer, because
// SDL frees a renderer's textures along with it and the pointers held here would then dangle.
void SdlRenderer::DestroyRenderer() {
    painter_.reset();
    for (auto& [id, uploaded] : buffers_->textures) {
        if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
    }
    buffers_->textures.clear();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    target_ = nullptr;
    renderer_ = nullptr;
}

void SdlRenderer::Attach(SDL_Renderer* renderer) { renderer_ = renderer; }

// The GPU path picks the new factor up on its next frame; the CPU rasteriser is given its factor
// when PaintOnCpu builds it.
void SdlRenderer::SetSupersample(int factor) { supersample_ = std::clamp(factor, 1, 4); }

int SdlRenderer::cpuThreads() const { return cpu_ ? cpu_->threads() : 0; }

void SdlRenderer::PaintOnCpu(int supersample) {
    SetSupersample(supersample);
    // The old painter refers to the old rasteriser, so it has to end before cpu_ is replaced.
    painter_.reset();
    // On one core the game and the paint would only take turns: the game's thread paints.
    const int beside = RenderThreadsBeside();
    cpu_ = std::make_unique<SoftwareRasterizer>(supersample_, beside > 0 ? beside : 1);
    if (beside > 0) painter_ = std::make_unique<BackgroundPainter>(*cpu_);
    // A target made for the GPU path cannot serve as the streamed frame; ShowOnCpu makes a new one
    // at the first upload.
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
}

int SdlRenderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// The largest factor up to `wanted` whose texture fits the driver's limits, or 1 when the renderer
// cannot draw into textures. For 3840 × 2160 with 4 wanted and a limit of 8192, widths of 15360
// and 11520 are too large, so 7680 fits and the result is 2.
int SdlRenderer::ScaleFor(int width, int height, int wanted) const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return 1;
    int scale = wanted;
    // A 4K window would ask for more texture than many drivers have.
    while (scale > 1 && info.max_texture_width > 0 &&
           (width * scale > info.max_texture_width || height * scale > info.max_texture_height)) {
        --scale;
    }
    return scale;
}

void SdlRenderer::Paint(const TriangleBatch& batch, Color clear, float scale) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Color::ToByte(clear.r), Color::ToByte(clear.g), Color::ToByte(clear.b), 255);
    SDL_RenderClear(renderer_);
    if (batch.indices.empty()) return;
    auto& out = buffers_->vertices;
    out.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
        const ScreenVertex& v = batch.vertices[i];
        // Only positions are scaled; colours and texture coordinates do not depend on the target's
        // size.
        out[i] = SDL_Vertex{{v.x * scale, v.y * scale}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const int vertexCount = static_cast<int>(out.size());
    auto draw = [&](SDL_Texture* texture, size_t first, size_t end) {
        if (end > first) {
            SDL_RenderGeometry(renderer_, texture, out.data(), vertexCount, batch.indices.data() + first,
                               static_cast<int>(end - first));
        }
    };
    if (batch.spans.empty()) {
        draw(nullptr, 0, batch.indices.size());
    } else {
        // Indices before the first span have no texture, and each span runs to the start of the
        // next. With 150 indices and spans starting at 30 and 90, the draws cover 0–29, 30–89 and
        // 90–149.
        draw(nullptr, 0, batch.spans.front().firstIndex);
        for (size_t i = 0; i < batch.spans.size(); ++i) {
            const size_t end = i + 1 < batch.spans.size() ? batch.spans[i + 1].firstIndex : batch.indices.size();
            draw(Upload(batch.spans[i].texture), batch.spans[i].firstIndex, end);
        }
    }
    DropUnusedTextures();
}

SDL_Texture* SdlRenderer::Upload(const TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // Creates an empty entry for a texture not seen before, which the checks below treat as
    // needing an upload.
    Buffers::Uploaded& entry = buffers_->textures[texture->id()];
    if (entry.texture && entry.version == texture->version()) return entry.texture;
    int w = 0, h = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    // An SDL texture cannot change its size, so one of other dimensions is replaced; at the same
    // size only the pixels are written again.
    if (entry.texture && (w != texture->width() || h != texture->height())) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width(),
                                          texture->height());
        // The entry keeps a null texture, so the next use tries again; meanwhile the span is drawn
        // in its plain vertex colours.
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(entry.texture, nullptr, texture->image().rgba.data(), texture->width() * 4);
    entry.version = texture->version();
    entry.source = texture;
    return entry.texture;
}

void SdlRenderer::DropUnusedTextures() {
    for (auto it = buffers_->textures.begin(); it != buffers_->textures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = buffers_->textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads whatever target is set at the moment, so callers must read before they switch targets or
// present. A failed read empties the image rather than leaving older pixels in it.
void SdlRenderer::ReadCurrentTarget(int width, int height, Image& image) const {
    if (image.width != width || image.height != height) image = Image(width, height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) != 0)
        image = Image();
}

void SdlRenderer::DrawOnCpu(const TriangleBatch& batch, Color clear, int width, int height) {
    // A frame like the last (a paused ride) is shown again, not painted again. Comparing only
    // reads what the painter reads too.
    const bool repeated = painted_.Same(batch, clear, width, height) && target_;
    const bool painted = painter_ && painter_->TakePainted();
    if (repeated) {
        // An equal frame may have been painted in the background and not yet uploaded; then it is
        // uploaded now. Otherwise the texture already holds it.
        ShowOnCpu(painted ? &lastFrame_ : nullptr);
        return;
    }
    // Taking the painted frame waited for the painter: the rasteriser is free to paint here.
    if (DrawOverStillWorld(batch, clear, width, height)) {
        ShowOnCpu(&lastFrame_);
        return;
    }
    if (!painter_) {
        painted_.Remember(batch, clear, width, height);
        cpu_->Draw(batch, clear, width, height, lastFrame_);
        ShowOnCpu(&lastFrame_);
        return;
    }
    // The frame just painted goes to the output while the next one paints in the other picture.
    if (painted) std::swap(lastFrame_, shownFrame_);
    // Started before the upload, so painting overlaps the copy to the output. Each frame therefore
    // appears one call late, and the first call shows nothing.
    painter_->Start(batch, clear, width, height, lastFrame_);
    painted_.Remember(batch, clear, width, height);
    if (painted) ShowOnCpu(&shownFrame_);
}

bool SdlRenderer::DrawOverStillWorld(const TriangleBatch& batch, Color clear, int width, int height) {
    // A world that stands still under a moving interface (a screen sliding over a frozen ride) is
    // painted once with what else stays, and kept; each frame then paints only what came after
    // it, over it: little enough to paint at once.
    const size_t same = painted_.SameLeadingTriangles(batch, clear, width, height);
    // Any change within the world's triangles, or a batch without a world, drops the kept picture,
    // and the caller paints the whole frame.
    if (batch.worldTriangles == 0 || same < batch.worldTriangles) {
        still_ = Image();
        return false;
    }
    // Suppose 620 of 700 triangles match: the first 620 are kept and 80 painted over them. If 640
    // match next time, the picture still serves; if only 550 do, it is painted again with 550.
    if (still_.empty() || stillTriangles_ > same) {
        cpu_->DrawFirst(batch, same, clear, width, height, still_);
        stillTriangles_ = same;
    }
    // Starts from the count the kept picture really holds, which can be lower than `same`.
    cpu_->DrawOver(batch, stillTriangles_, still_, lastFrame_);
    painted_.Remember(batch, clear, width, height);
    return true;
}

void SdlRenderer::ShowOnCpu(const Image* upload) {
    if (upload && (!target_ || targetWidth_ != upload->width || targetHeight_ != upload->height)) {
        if (target_) SDL_DestroyTexture(target_);
        // In the window's own order the copy to the window is a plain copy, not a conversion a
        // pixel at a time; else the rasteriser's R, G, B, A bytes are taken as they are.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        targetFormat_ = BlueFirst(windowFormat) ? windowFormat : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
        target_ =
            SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_STREAMING, upload->width, upload->height);
        targetWidth_ = upload->width;
        targetHeight_ = upload->height;
        // The size is already recorded, but a null target makes the next upload try again.
        if (!target_) return;
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);  // one texel a pixel
    }
    if (!target_) return;
    if (upload && BlueFirst(targetFormat_)) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(target_, nullptr, &pixels, &pitch) == 0) {
            // The texture's rows may be longer than the picture's, so each row starts at its own
            // multiple of pitch.
            for (int y = 0; y < upload->height; ++y) {
                SwapRedAndBlue(upload->Pixel(0, y),
                               static_cast<std::uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch, upload->width);
            }
            SDL_UnlockTexture(target_);
        }
    } else if (upload) {
        SDL_UpdateTexture(target_, nullptr, upload->rgba.data(), upload->width * 4);
    }
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    Present();
}

// Only a background painter leaves a frame waiting; in the other modes DrawFrame has already put
// its frame on the output.
void SdlRenderer::Finish() {
    if (painter_ && painter_->TakePainted()) ShowOnCpu(&lastFrame_);
}

const Image& SdlRenderer::LastFrame() const {
    // The painter writes into lastFrame_ on its own threads, so the picture is complete only after
    // this wait.
    if (painter_) painter_->Wait();
    return lastFrame_;
}

void SdlRenderer::DrawFrame(const TriangleBatch& batch, Color clear) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return;  // minimised
    if (cpu_) {
        DrawOnCpu(batch, clear, w, h);
        return;
    }
    int scale = ScaleFor(w, h, supersample_);
    if (scale > 1) {
        // Made again when the window or the factor changes the size; otherwise one target serves
        // frame after frame.
        if (!target_ || targetWidth_ != w * scale || targetHeight_ != h * scale) {
            if (target_) SDL_DestroyTexture(target_);
            target_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w * scale, h * scale);
            targetWidth_ = w * scale;
            targetHeight_ = h * scale;
            if (target_) {
                SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
                SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
            }
        }
        // If the large texture cannot be made, the frame is drawn straight onto the output without
        // supersampling.
        if (!target_) scale = 1;
    }
    if (scale > 1) {
        SDL_SetRenderTarget(renderer_, target_);
        Paint(batch, clear, static_cast<float>(scale));
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    } else {
        Paint(batch, clear, 1);
    }
    // Read after the copy down, so the image has the output's size, and before Present, after
    // which the back buffer's contents are no longer defined.
    if (keepLastFrame_) ReadCurrentTarget(w, h, lastFrame_);
    Present();
}

Image SdlRenderer::RenderToImage(const TriangleBatch& batch, Color clear, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (cpu_) {
        // The rasteriser paints one picture at a time.
        Finish();
        Image image;
        cpu_->Draw(batch, clear, width, height, image);
        return image;
    }
    // The higher of the two factors counts: with 1 for frames and 4 for snapshots, a snapshot asks
    // for 4.
    int scale = ScaleFor(width, height, std::max(supersample_, snapshotSupersample_));
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture) return {};
    SDL_Texture* large = nullptr;
    if (scale > 1) {
        large = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width * scale,
                                  height * scale);
        if (large) {
            SDL_SetTextureScaleMode(large, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(large, SDL_BLENDMODE_NONE);
        }
    }
    // Without the larger texture the batch goes straight into the picture. Both ways leave
    // `picture` as the current target for the read below.
    if (large) {
        SDL_SetRenderTarget(renderer_, large);
        Paint(batch, clear, static_cast<float>(scale));
        SDL_SetRenderTarget(renderer_, picture);
        SDL_RenderCopy(renderer_, large, nullptr, nullptr);
    } else {
        SDL_SetRenderTarget(renderer_, picture);
        Paint(batch, clear, 1);
    }
    Image image;
    ReadCurrentTarget(width, height, image);
    // The output becomes the target again before the textures are freed, so later drawing does not
    // aim at a destroyed one.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (large) SDL_DestroyTexture(large);
    SDL_DestroyTexture(picture);
    return image;
}

}  // namespace engine
