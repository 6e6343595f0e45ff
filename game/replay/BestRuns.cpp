/*
 * Keeps one best run per level as a pair of files and replaces it only when a faster finished ride
 * is offered. Offer turns away unfinished rides, loads the kept run to compare times, then writes
 * ghost and replay through WriteWhole. Load reads both back through their decoders. A ReplayError
 * raised while reading or writing ends as a log line with an empty or false result, so callers
 * need not catch it.
 */
#include "game/replay/BestRuns.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace game {
namespace {

using engine::Log;

constexpr std::uintmax_t kMaxGhostBytes = 16u << 20;

std::string ReadGhostBytes(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ReplayError(file.string() + ": cannot be read (" + ec.message() + ")");
    if (size > kMaxGhostBytes) throw ReplayError(file.string() + ": too large for a ghost");
    // If the open fails, the result is an empty string, which DecodeGhostTrack rejects as no ghost
    // track.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written beside the file and renamed over it, so a crash leaves the old best run whole.
void WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last bytes, so a full disk shows in the stream state tested next,
        // before the rename can replace the old file.
        out.close();
        if (!out) throw ReplayError(part.string() + ": cannot be written");
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) throw ReplayError(file.string() + ": cannot be written (" + ec.message() + ")");
}

}  // namespace

std::filesystem::path BestRuns::ReplayFile(int level) const {
    return folder_ / ("level_" + std::to_string(level) + ".nrr");
}
std::filesystem::path BestRuns::GhostFile(int level) const {
    return folder_ / ("level_" + std::to_string(level) + ".ghost");
}

std::optional<BestRun> BestRuns::Load(int level) const {
    std::error_code ec;
    // The replay file alone decides whether a best run exists. A replay whose ghost is missing
    // fails in ReadGhostBytes and is logged.
    if (!std::filesystem::exists(ReplayFile(level), ec)) return std::nullopt;
    try {
        BestRun run{ReadReplayFile(ReplayFile(level)), {}};
        run.ghost = DecodeGhostTrack(ReadGhostBytes(GhostFile(level)), GhostFile(level).string());
        if (run.replay.level != level) throw ReplayError(ReplayFile(level).string() + ": the run of another level");
        return run;
    } catch (const ReplayError& e) {
        Log::Error(Log::Cat("best run: ", e.what(), "; the level has no ghost"));
        return std::nullopt;
    }
}

bool BestRuns::Offer(const BestRun& run) const {
    if (run.replay.recorded.result != "finished" || run.ghost.SampleCount() == 0) return false;
    const std::optional<BestRun> kept = Load(run.replay.level);
    // A tie keeps the older run: 42.5 s against a kept 42.5 s returns false. A kept run that
    // cannot be read counts as none, so the new one takes its place.
    if (kept && kept->replay.recorded.time <= run.replay.recorded.time) return false;
    try {
        std::filesystem::create_directories(folder_);
        // The ghost first: a crash between the two never leaves a replay without a ghost.
        WriteWhole(GhostFile(run.replay.level), EncodeGhostTrack(run.ghost));
        WriteWhole(ReplayFile(run.replay.level), EncodeReplay(run.replay));
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("best run: ", e.what(), "; it is not kept"));
        return false;
    }
    Log::Info(Log::Cat("best run: level ", run.replay.level, " in ", run.replay.recorded.time, " s kept"));
    return true;
}

}  // namespace game
