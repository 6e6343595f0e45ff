/*
 * Stores a ride as the player's controls, run by run, and converts it to and from a compact
 * checksummed file. Append folds equal frames into runs while recording, and ReplayCursor hands
 * them out again one frame at a time. EncodeReplay and DecodeReplay go through Writer and Reader,
 * which must agree on the order and width of every field. The decoder checks ranges as it reads
 * and throws ReplayError, so a Replay it returns has passed them all.
 */
#include "game/replay/Replay.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelFile.h"

namespace game {
namespace {

constexpr char kMagic[4] = {'N', 'R', 'R', 'P'};
// Far above a ride of any level (a day at 60 frames a second), and what a reader may be asked to hold.
constexpr std::uint64_t kMaxFrames = 24ull * 60 * 60 * 60;
constexpr std::size_t kMaxFileBytes = 4u << 20;
constexpr std::size_t kMaxTextBytes = 32;
constexpr float kMinFrameTime = 1.0f / 1000, kMaxFrameTime = 1;  // s
// The five bits that Mask can set; the decoder refuses a frame with any other.
constexpr std::uint8_t kButtonBits = 0x1f;

// The decoder accepts only these words. BestRuns::Offer compares the result with "finished", so a
// change of spelling must be made there too.
constexpr std::string_view kResults[] = {"finished", "crashed", "timed-out", "riding"};
constexpr std::string_view kReasons[] = {"none", "head", "river", "ball", "orangutan", "other", "time"};

// Also reached through ReplayChecksum for ghost files, so a change here makes the stored files of
// both kinds fail their check.
std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// One bit per button: throttle with nitro is 1 + 16 = 17. FromMask must use the same bits, and it
// fills RidingControls by position, so the order of its values matters as well.
std::uint8_t Mask(const RidingControls& c) {
    return static_cast<std::uint8_t>(c.throttle | c.brake << 1 | c.rotateCW << 2 | c.rotateCCW << 3 | c.nitro << 4);
}

RidingControls FromMask(std::uint8_t m) {
    return {(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0, (m & 16) != 0};
}

class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(static_cast<char>(v)); }
    void Fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F32(float v) { Fixed(std::bit_cast<std::uint32_t>(v), 4); }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. Runs shorter than 128 frames therefore take one byte for their length.
    void Var(std::uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    // The length takes one byte and is not checked here. The reader refuses texts over
    // kMaxTextBytes, so callers must pass shorter ones.
    void Text(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));
        out.append(s);
    }
    std::string out;
};

class Reader {
public:
    Reader(std::string_view bytes, std::string_view origin) : bytes_(bytes), origin_(origin) {}

    // Names the byte where reading stands, counted from the start of the file because the reader
    // also steps over the magic.
    [[noreturn]] void Fail(const std::string& why) const {
        throw ReplayError(std::string(origin_) + ": at byte " + std::to_string(at_) + ": " + why);
    }
    std::uint8_t U8() {
        if (at_ >= bytes_.size()) Fail("the file ends early (truncated)");
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint64_t Fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t{U8()} << (8 * i);
        return v;
    }
    float F32() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
    std::uint64_t Var() {
        std::uint64_t v = 0;
        // Ten bytes cover 64 bits. If the tenth still says that more follow, the number is
        // refused, so the loop always ends.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = U8();
            v |= std::uint64_t{b & 0x7fu} << shift;
            if (!(b & 0x80)) return v;
        }
        Fail("a number runs past 64 bits");
    }
    std::string Text(const char* what) {
        const std::size_t n = U8();
        if (n > kMaxTextBytes) Fail(std::string(what) + " is longer than " + std::to_string(kMaxTextBytes) + " bytes");
        // Written as a subtraction from the size; at_ never passes the end, so it cannot wrap.
        if (bytes_.size() - at_ < n) Fail("the file ends early (truncated)");
        std::string s(bytes_.substr(at_, n));
        at_ += n;
        return s;
    }
    std::string Word(const char* what, std::span<const std::string_view> words) {
        std::string s = Text(what);
        for (std::string_view w : words) {
            if (s == w) return s;
        }
        Fail(std::string(what) + " '" + s + "' is none the game knows");
    }
    std::size_t at() const { return at_; }
    // Nothing past `end` is read.
    void EndAt(std::size_t end) { bytes_ = bytes_.substr(0, end); }

private:
    std::string_view bytes_;
    std::string_view origin_;
    std::size_t at_ = 0;
};

}  // namespace

std::string_view GameVersion() { return NITRO_VERSION; }

std::uint32_t ReplayChecksum(std::string_view body) { return Fnv1a(body); }

void Replay::Append(const RidingControls& controls) {
    // Three frames of throttle and one of throttle with brake become two runs, of 3 and 1 frames.
    // A run whose counter is full is followed by a new one with the same controls, so no frame is
    // lost.
    if (!runs.empty() && runs.back().controls == controls && runs.back().frames < UINT32_MAX) {
        ++runs.back().frames;
    } else {
        runs.push_back({controls, 1});
    }
}

std::uint64_t Replay::FrameCount() const {
    // Summed in 64 bits, as a single run can already fill 32.
    std::uint64_t n = 0;
    for (const Run& r : runs) n += r.frames;
    return n;
}

bool ReplayCursor::Next(RidingControls& controls) {
    // A loop and not a single step, so that runs of zero frames are passed over. With runs of 3
    // and 1 frames, calls one to three give the first controls, the fourth gives the second, and
    // the fifth returns false and leaves the argument unchanged.
    while (run_ < replay_->runs.size() && inRun_ >= replay_->runs[run_].frames) {
        ++run_;
        inRun_ = 0;
    }
    if (run_ >= replay_->runs.size()) return false;
    controls = replay_->runs[run_].controls;
    ++inRun_;
    return true;
}

std::string EncodeReplay(const Replay& r) {
    Writer w;
    w.out.append(kMagic, sizeof kMagic);
    w.U8(Replay::kFormat);
    w.Text(r.gameVersion.substr(0, kMaxTextBytes));
    // Two bytes hold levels up to 65535. No range is checked on writing; DecodeReplay does that on
    // reading.
    w.Fixed(static_cast<std::uint64_t>(r.level), 2);
    w.Fixed(r.seed, 8);
    w.U8(static_cast<std::uint8_t>(r.bike));
    w.U8(static_cast<std::uint8_t>(r.pressPoint));
    w.F32(r.frameTime);
    w.Text(r.recorded.result);
    w.Text(r.recorded.reason);
    w.F32(r.recorded.time);
    w.F32(r.recorded.x);
    w.F32(r.recorded.left);
    w.Var(r.runs.size());
    for (const Replay::Run& run : r.runs) {
        w.U8(Mask(run.controls));
        w.Var(run.frames);
    }
    w.Fixed(Fnv1a(w.out), 4);
    // The move is needed: a member of a local object is not moved on return by itself, so the
    // whole string would be copied.
    return std::move(w.out);
}

Replay DecodeReplay(std::string_view bytes, std::string_view origin) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw ReplayError(std::string(origin) + ": not a replay (it does not start with NRRP)");
    Reader in(bytes, origin);
    if (bytes.size() > kMaxFileBytes) in.Fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    for (std::size_t i = 0; i < sizeof kMagic; ++i) in.U8();
    const std::uint8_t format = in.U8();
    // Tested ahead of the checksum, so that a file of another format is reported as that and
    // nothing further is assumed about its layout.
    if (format != Replay::kFormat)
        in.Fail("replay format " + std::to_string(format) + ", this game reads format " +
                std::to_string(Replay::kFormat));
    // The checksum first: a damaged file is named as such, not by the first odd value in it.
    if (bytes.size() < in.at() + 4) in.Fail("the file ends early (truncated)");
    const std::size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= std::uint32_t{static_cast<unsigned char>(bytes[body + i])} << (8 * i);
    if (stored != Fnv1a(bytes.substr(0, body)))
        throw ReplayError(std::string(origin) + ": damaged or truncated (its checksum does not match)");
    // From here on the reader treats the checksum as past the end, so no field can run into it.
    in.EndAt(body);

    Replay r;
    r.gameVersion = in.Text("the game version");
    r.level = static_cast<int>(in.Fixed(2));
    if (r.level < 1 || r.level > kMaxLevelNumber) in.Fail("level " + std::to_string(r.level) + " is out of range");
    r.seed = in.Fixed(8);
    r.bike = in.U8();
    if (r.bike < 1 || r.bike > GlobalValuesManager::kBikeCount) in.Fail("bike " + std::to_string(r.bike) + " is none");
    const std::uint8_t point = in.U8();
    if (point > static_cast<std::uint8_t>(PressPoint::Panel)) in.Fail("unknown press point " + std::to_string(point));
    r.pressPoint = static_cast<PressPoint>(point);
    r.frameTime = in.F32();
    // Stated as the negation of the valid range because a NaN fails both comparisons and is
    // refused too.
    if (!(r.frameTime >= kMinFrameTime && r.frameTime <= kMaxFrameTime)) in.Fail("the frame time is out of range");
    r.recorded.result = in.Word("the result", kResults);
    r.recorded.reason = in.Word("the reason", kReasons);
    r.recorded.time = in.F32();
    r.recorded.x = in.F32();
    r.recorded.left = in.F32();
    if (!std::isfinite(r.recorded.time) || !std::isfinite(r.recorded.x) || !std::isfinite(r.recorded.left))
        in.Fail("the recorded result holds a value that is no number");
    const std::uint64_t runs = in.Var();
    // Each run takes two bytes at least.
    if (runs > (body - in.at()) / 2) in.Fail("more runs (" + std::to_string(runs) + ") than the file holds");
    // The limit above also bounds this: a file of at most 4 MiB can ask for about two million runs
    // and no more.
    r.runs.reserve(runs);
    std::uint64_t frames = 0;
    for (std::uint64_t i = 0; i < runs; ++i) {
        const std::uint8_t mask = in.U8();
        if (mask & ~kButtonBits) in.Fail("a frame holds unknown buttons");
        const std::uint64_t n = in.Var();
        // A count that passes fits the 32 bits of Run::frames, so the cast below loses nothing.
        if (n == 0 || n > UINT32_MAX) in.Fail("a run of " + std::to_string(n) + " frames");
        frames += n;
        // Checked after each run, so the sum stays near the limit of 5,184,000 frames and cannot
        // overflow.
        if (frames > kMaxFrames) in.Fail("more than " + std::to_string(kMaxFrames) + " frames");
        r.runs.push_back({FromMask(mask), static_cast<std::uint32_t>(n)});
    }
    if (in.at() != body) in.Fail("bytes after the last frame");
    return r;
}

Replay ReadReplayFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ReplayError(name + ": cannot be read (" + ec.message() + ")");
    // Checked from the file's size, before any of it is loaded into memory.
    if (size > kMaxFileBytes)
        throw ReplayError(name + ": not a replay (larger than " + std::to_string(kMaxFileBytes) + " bytes)");
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading through stream buffer iterators does not set the stream's own state, so a failure
    // seen here comes from opening the file. Bytes cut short are caught by the checksum in
    // DecodeReplay.
    if (!in.eof() && in.fail()) throw ReplayError(name + ": cannot be read");
    return DecodeReplay(bytes, name);
}

void WriteReplayFile(const std::filesystem::path& file, const Replay& replay) {
    // Encoded before the file is opened, as opening empties whatever it held.
    const std::string bytes = EncodeReplay(replay);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed by hand so that an error in the final flush is seen by the test below; the destructor
    // would swallow it.
    out.close();
    if (!out) throw ReplayError(file.string() + ": cannot be written");
}

}  // namespace game
