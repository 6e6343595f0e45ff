#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/controls/RidingControls.h"

namespace game {

// Where in the frame the recorded presses were made: by the autopilot (after the rider unit has
// taken the frame's flags) or on the panel (keys, controllers, fingers: before it). A replay presses
// at the same point, so the bike sees every press on the same step as in the ride.
enum class PressPoint : std::uint8_t { Autopilot = 0, Panel = 1 };

// The ride's result as its summary line gives it.
struct ReplayResult {
    std::string result = "riding";  // finished, crashed, timed-out or riding
    std::string reason = "none";    // head, river, ball, orangutan, other, time or none
    float time = 0;                 // s of ride clock used
    float x = 0;                    // m along the level at the end
    float left = 0;                 // s left on the level's clock

    bool operator==(const ReplayResult&) const = default;
};

// A ride as the panel's buttons were held on each frame of a fixed frame time: with the level, the
// seed, the bike and the version of the game it was ridden on, the ride can be had again exactly.
struct Replay {
    static constexpr std::uint8_t kFormat = 1;

    std::string gameVersion;
    int level = 1;
    std::uint64_t seed = 1;
    int bike = 1;
    PressPoint pressPoint = PressPoint::Autopilot;
    float frameTime = 1.0f / 60.0f;  // s per frame
    ReplayResult recorded;
    // The buttons of every frame, in order, as runs of frames with equal buttons.
    struct Run {
        RidingControls controls;
        std::uint32_t frames = 0;

        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;

    // Adds the next frame's buttons.
    void Append(const RidingControls& controls);
    std::uint64_t FrameCount() const;
    bool operator==(const Replay&) const = default;
};

// Reads a replay's frames in order.
class ReplayCursor {
public:
    explicit ReplayCursor(const Replay& replay) : replay_(&replay) {}
    // The buttons of the next frame; none once every frame was read.
    bool Next(RidingControls& controls);

private:
    const Replay* replay_;
    std::size_t run_ = 0;
    std::uint32_t inRun_ = 0;
};

// A replay file that cannot be read: says which file, where in it and why.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes: a header, the frames as runs of equal button states, a checksum.
std::string EncodeReplay(const Replay& replay);
// Throws ReplayError naming `origin` for anything that is not a whole replay of this format.
Replay DecodeReplay(std::string_view bytes, std::string_view origin = "replay");

// The checksum that ends a replay file, over the bytes before it.
std::uint32_t ReplayChecksum(std::string_view body);

// Whole files; both throw ReplayError with the path and the reason.
Replay ReadReplayFile(const std::filesystem::path& file);
void WriteReplayFile(const std::filesystem::path& file, const Replay& replay);

// The version of the game this program is.
std::string_view GameVersion();

}  // namespace game
