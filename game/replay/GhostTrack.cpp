/*
 * Samples of a ride's drawn pieces are looked up, interpolated and turned into bytes and back
 * here. GhostPieces and PathUnder pick and name the pieces of a rider unit. At and SecondsToReach
 * answer questions about the samples, which lie in one flat array, sample by sample with the parts
 * in order inside each. The encoder ends its output with a checksum over all bytes before it, and
 * the decoder tests that checksum before it reads the fields.
 */
#include "game/replay/GhostTrack.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/replay/Replay.h"

namespace game {
namespace {

constexpr char kMagic[4] = {'N', 'R', 'G', 'H'};
constexpr std::uint8_t kFormat = 1;
constexpr std::size_t kMaxParts = 64;
constexpr std::size_t kMaxPathBytes = 128;
constexpr std::size_t kMaxBytes = 16u << 20;

// Lowest byte first, whatever the machine's own order; u32 in DecodeGhostTrack reads it back the
// same way.
void Put(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The shorter way round between two angles, so a wheel does not spin back between samples.
float LerpAngle(float a, float b, float t) {
    // From 350 to 10 the plain difference is -340, which becomes 20, so halfway gives 360 and not
    // 180. The result may lie outside 0 to 360.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * t;
}

void Collect(engine::Transform& at, std::vector<engine::GameObject*>& out) {
    if (at.gameObject().name() == "Art") {
        auto* renderer = at.gameObject().GetComponent<engine::MeshRenderer>();
        // Its mesh may still be waiting for the first frame that draws it.
        if (renderer && (renderer->mesh || renderer->makeMesh)) out.push_back(&at.gameObject());
    }
    // Children are visited after their parent and also below a piece already taken, so nested
    // pieces are found too.
    for (engine::Transform* child : at.children()) Collect(*child, out);
}

}  // namespace

GhostTrack::Pose GhostTrack::At(std::size_t part, double frame) const {
    const std::size_t samples = SampleCount();
    if (samples == 0 || part >= parts.size()) return {};
    // With startFrame 1, frame 4 gives (4 - 1) / 2 = 1.5: halfway between samples 1 and 2. Frames
    // before the first sample hold its pose. The early return above keeps samples - 1 from
    // wrapping.
    const double at = std::clamp((frame - startFrame) / kFramesPerSample, 0.0, static_cast<double>(samples - 1));
    const auto i = static_cast<std::size_t>(at);
    // At the last sample both ends are the same one, which avoids reading past the array.
    const std::size_t j = std::min(i + 1, samples - 1);
    const auto t = static_cast<float>(at - static_cast<double>(i));
    const Pose& a = poses[i * parts.size() + part];
    const Pose& b = poses[j * parts.size() + part];
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), LerpAngle(a.angle, b.angle, t)};
}

std::size_t GhostTrack::PartNamed(std::string_view path) const {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].path == path) return i;
    }
    return parts.size();
}

double GhostTrack::SecondsToReach(std::size_t part, float x, float frameTime) const {
    if (part >= parts.size()) return -1;
    for (std::size_t i = 0; i < SampleCount(); ++i) {
        // Samples are not interpolated here, so the time can be late by up to one sample step, two
        // frames.
        if (poses[i * parts.size() + part].x >= x)
            return static_cast<double>(startFrame + i * kFramesPerSample) * frameTime;
    }
    return -1;
}

std::vector<engine::GameObject*> GhostPieces(engine::GameObject& unit) {
    std::vector<engine::GameObject*> pieces;
    Collect(unit.transform(), pieces);
    return pieces;
}

std::string PathUnder(const engine::GameObject& unit, const engine::GameObject& piece) {
    std::string path;
    // Climbs from the piece to the unit and puts each name in front: "Art", then "Bike/Art". The
    // unit's own name is left out, so the path can be given to Find on its transform.
    for (const engine::Transform* t = &piece.transform(); t && t != &unit.transform(); t = t->parent()) {
        if (!path.empty()) path.insert(0, 1, '/');
        path.insert(0, t->gameObject().name());
    }
    return path;
}

std::string EncodeGhostTrack(const GhostTrack& track) {
    std::string out(kMagic, sizeof kMagic);
    out.push_back(static_cast<char>(kFormat));
    out.push_back(static_cast<char>(track.parts.size()));
    for (const GhostTrack::Part& p : track.parts) {
        // The length byte and the text are cut to the same limit, so they agree for a longer path
        // as well.
        out.push_back(static_cast<char>(std::min(p.path.size(), kMaxPathBytes)));
        out.append(p.path.substr(0, kMaxPathBytes));
        Put(out, std::bit_cast<std::uint32_t>(p.z));
    }
    Put(out, track.startFrame);
    Put(out, static_cast<std::uint32_t>(track.SampleCount()));
    // Counts whole samples only; poses left over from an incomplete last sample are not written.
    for (std::size_t i = 0; i < track.SampleCount() * track.parts.size(); ++i) {
        const GhostTrack::Pose& pose = track.poses[i];
        Put(out, std::bit_cast<std::uint32_t>(pose.x));
        Put(out, std::bit_cast<std::uint32_t>(pose.y));
        Put(out, std::bit_cast<std::uint32_t>(pose.angle));
    }
    // The checksum is computed before Put adds anything, so it covers exactly the bytes ahead of
    // it.
    Put(out, ReplayChecksum(out));
    return out;
}

GhostTrack DecodeGhostTrack(std::string_view bytes, std::string_view origin) {
    auto fail = [&](const std::string& why) -> void { throw ReplayError(std::string(origin) + ": " + why); };
    // Ten bytes is the least that holds magic, format, part count and checksum. It also keeps the
    // subtraction for body from wrapping.
    if (bytes.size() < sizeof kMagic + 6 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        fail("not a ghost track");
    if (bytes.size() > kMaxBytes) fail("larger than " + std::to_string(kMaxBytes) + " bytes");
    const std::size_t body = bytes.size() - 4;
    std::size_t at = sizeof kMagic;
    auto u8 = [&]() -> std::uint8_t {
        // Stops at body, so the checksum's bytes are never taken for data.
        if (at >= body) fail("the file ends early (truncated)");
        return static_cast<std::uint8_t>(bytes[at++]);
    };
    auto u32 = [&]() -> std::uint32_t {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{u8()} << (8 * i);
        return v;
    };
    auto f32 = [&]() {
        const float v = std::bit_cast<float>(u32());
        if (!std::isfinite(v)) fail("a pose holds a value that is no number");
        return v;
    };
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= std::uint32_t{static_cast<unsigned char>(bytes[body + i])} << (8 * i);
    if (stored != ReplayChecksum(bytes.substr(0, body))) fail("damaged or truncated (its checksum does not match)");
    if (u8() != kFormat) fail("a ghost track of another format");
    GhostTrack track;
    const std::size_t parts = u8();
    if (parts == 0 || parts > kMaxParts) fail("it has " + std::to_string(parts) + " parts");
    for (std::size_t i = 0; i < parts; ++i) {
        const std::size_t n = u8();
        if (n > kMaxPathBytes || body - at < n) fail("a part's name runs past the file");
        GhostTrack::Part part{std::string(bytes.substr(at, n)), 0};
        at += n;
        part.z = f32();
        track.parts.push_back(std::move(part));
    }
    track.startFrame = u32();
    const std::uint64_t samples = u32();
    // A pose is three floats, 12 bytes: 100 samples of 2 parts must leave exactly 2400. The 64-bit
    // product cannot overflow with at most 64 parts, and the test comes before reserve, so a wrong
    // count cannot ask for more memory than the file accounts for.
    if (samples * parts * 12 != body - at) fail("its samples do not fill the file");
    track.poses.reserve(samples * parts);
    for (std::uint64_t i = 0; i < samples * parts; ++i) {
        GhostTrack::Pose pose;
        pose.x = f32();
        pose.y = f32();
        pose.angle = f32();
        track.poses.push_back(pose);
    }
    return track;
}

}  // namespace game
