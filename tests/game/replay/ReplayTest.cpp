/*
 * Encodes a sample replay, reads it back and walks it frame by frame, then damages the bytes and
 * compares the error text. SampleReplay supplies the replay in all the tests, and ErrorOf turns a
 * refusal into a string that the tables of cases can search. The last test repeats the round trip
 * through real files, where the message has to carry the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/replay/Replay.h"
#include "tests/support/ScratchFolder.h"

namespace {

using game::Replay;
using game::ReplayError;
using game::RidingControls;

// Appends 300 throttle frames, one nitro tap and 200000 frames that switch every 25, so 200301
// frames collapse into 8002 runs of equal controls. The size limit in the round trip test depends
// on that pattern.
Replay SampleReplay() {
    Replay r;
    r.gameVersion = std::string(game::GameVersion());
    r.level = 42;
    // All eight bytes differ and the top bit is set, so a lost, swapped or sign-damaged byte
    // changes the value.
    r.seed = 0xfedcba9876543210ull;
    r.bike = 18;
    r.pressPoint = game::PressPoint::Panel;
    r.frameTime = 1.0f / 60;
    r.recorded = {"crashed", "head", 12.34f, -5.5f, 47.66f};
    const RidingControls throttle{true, false, false, false, false};
    const RidingControls nitroTap{true, false, true, false, true};
    for (int i = 0; i < 300; ++i) r.Append(throttle);
    r.Append(nitroTap);
    for (int i = 0; i < 200000; ++i) r.Append(i % 50 < 25 ? RidingControls{} : throttle);
    return r;
}

// Returns an empty string when decoding succeeds, so a wrongly accepted file fails the callers'
// searches for a text. An exception of another type is not caught and fails the test.
std::string ErrorOf(std::string_view bytes) {
    try {
        game::DecodeReplay(bytes, "ride.nrr");
    } catch (const ReplayError& e) {
        return e.what();
    }
    return "";
}

TEST(ReplayTest, WhatIsWrittenReadsBackTheSame) {
    const Replay r = SampleReplay();
    const std::string bytes = game::EncodeReplay(r);
    EXPECT_EQ(game::DecodeReplay(bytes), r);
    // Runs of equal frames, not frames: an hour of alternating throttle is a few tens of kilobytes.
    EXPECT_LT(bytes.size(), 20'000u);

    game::ReplayCursor cursor(r);
    RidingControls c;
    std::uint64_t n = 0, nitro = 0;
    while (cursor.Next(c)) nitro += c.nitro, ++n;
    EXPECT_EQ(n, r.FrameCount());
    EXPECT_EQ(nitro, 1u);
}

// Every damage a file can take is a message with the file's name, never a crash or a replay.
TEST(ReplayTest, ADamagedFileIsRefusedWithItsReason) {
    const std::string good = game::EncodeReplay(SampleReplay());
    // The step grows with the size: lengths 0 to 8 are all tried, then 10, 12, 14, 16, 19 and so
    // on, which keeps the number of decodes small.
    for (std::size_t size = 0; size < good.size(); size += 1 + size / 8) {
        const std::string message = ErrorOf(good.substr(0, size));
        EXPECT_NE(message.find("ride.nrr"), std::string::npos) << size << ": " << message;
    }
    std::string flipped = good;
    flipped[40] ^= 0x10;
    std::string newer = good;
    // Byte 4 is the format number, right after the magic. The checksum is left stale, so expecting
    // the format message also fixes that the format is checked first.
    newer[4] = 9;
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"", "not a replay"},
        {"PK\x03\x04 an archive", "not a replay"},
        {good.substr(0, good.size() - 1), "checksum does not match"},
        {flipped, "checksum does not match"},
        {good + "x", "checksum does not match"},
        {newer, "replay format 9"},
    };
    for (const auto& c : cases) EXPECT_NE(ErrorOf(c.bytes).find(c.says), std::string::npos) << ErrorOf(c.bytes);
}

// A body whose checksum is right but whose values are not (a file written by something else).
TEST(ReplayTest, ValuesOutOfRangeAreRefusedEvenWithARightChecksum) {
    // Appends the checksum low byte first: 0x11223344 is stored as 44 33 22 11.
    auto sealed = [](std::string body) {
        const std::uint32_t sum = game::ReplayChecksum(body);
        for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>(sum >> (8 * i)));
        return body;
    };
    const std::string good = game::EncodeReplay(SampleReplay());
    const std::string body = good.substr(0, good.size() - 4);
    // Offset of the first byte after the version text, where the level starts. The offsets in the
    // cases below count from here and must move with the layout.
    const std::size_t version = 6 + std::string(game::GameVersion()).size();  // magic, format, length, text
    auto with = [&](std::size_t at, char value) {
        std::string b = body;
        b[at] = value;
        return sealed(b);
    };
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {with(version, 0), "level 0"},
        {with(version + 10, 19), "bike 19"},
        {with(version + 11, 7), "press point"},
        {sealed(body + "z"), "bytes after the last frame"},
        {sealed(body.substr(0, body.size() - 1)), "truncated"},
    };
    for (const auto& c : cases) EXPECT_NE(ErrorOf(c.bytes).find(c.says), std::string::npos) << ErrorOf(c.bytes);
}

TEST(ReplayTest, FilesSayWhichFileFailed) {
    support::ScratchFolder scratch;
    const std::filesystem::path file = scratch / "best.nrr";
    game::WriteReplayFile(file, SampleReplay());
    EXPECT_EQ(game::ReadReplayFile(file), SampleReplay());
    std::ofstream(scratch / "text.nrr") << "ride: level=1 result=finished";
    for (const std::filesystem::path& bad : {scratch / "missing.nrr", scratch / "text.nrr"}) {
        try {
            game::ReadReplayFile(bad);
            ADD_FAILURE() << bad;
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
    // The parent folder is never created, so writing has to fail with ReplayError rather than make
    // it.
    EXPECT_THROW(game::WriteReplayFile(scratch / "no-folder" / "x.nrr", SampleReplay()), ReplayError);
}

}  // namespace
