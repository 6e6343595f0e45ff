#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Where a ride's rider unit was, drawn part by drawn part, every few frames: what a ghost of that
// ride shows. Sampled, not simulated, so a ghost costs no physics and can never leave its line.
struct GhostTrack {
    static constexpr int kFramesPerSample = 2;

    struct Part {
        std::string path;  // of the drawn piece ("Art") under the rider unit
        float z = 0;       // m, its depth (constant while riding)

        bool operator==(const Part&) const = default;
    };
    struct Pose {
        float x = 0, y = 0;  // m
        float angle = 0;     // deg about the view axis

        bool operator==(const Pose&) const = default;
    };

    std::vector<Part> parts;
    // The ride's frame of sample 0 (the rider unit may come a frame after the ride's start).
    std::uint32_t startFrame = 0;
    // parts.size() poses per sample, sample i being frame startFrame + i * kFramesPerSample.
    std::vector<Pose> poses;

    std::size_t SampleCount() const { return parts.empty() ? 0 : poses.size() / parts.size(); }
    // The part's pose at a frame of the ride, between samples by interpolation; the last sample's
    // after the end.
    Pose At(std::size_t part, double frame) const;
    // s into the ride when the part first reached x (at a sample); negative if it never did.
    double SecondsToReach(std::size_t part, float x, float frameTime) const;
    // The part of that path, or parts.size().
    std::size_t PartNamed(std::string_view path) const;
    bool operator==(const GhostTrack&) const = default;
};

// The pieces of a rider unit that a ghost draws: every "Art" child with a mesh (or one to be made
// when drawn), in tree order.
std::vector<engine::GameObject*> GhostPieces(engine::GameObject& unit);
// A piece's path under the unit, as GhostTrack::Part::path keeps it.
std::string PathUnder(const engine::GameObject& unit, const engine::GameObject& piece);

std::string EncodeGhostTrack(const GhostTrack& track);
// Throws ReplayError naming `origin` for anything that is not a whole ghost track.
GhostTrack DecodeGhostTrack(std::string_view bytes, std::string_view origin = "ghost");

}  // namespace game
