/*
 * Checks the command line parser on lists of arguments, without starting a game. Refused lists
 * must throw std::invalid_argument, and for single options the message is checked too; accepted
 * ones are judged by the fields of the returned app::Options.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// An option with its value, and the full message expected for it. The failure report reads
// args[1], so a case needs both.
struct BadCommandLine {
    std::vector<std::string> args;
    std::string message;
};

// Each of these once went through: a wrapped count, a ride of 0 s, a save in the current folder.
TEST(CommandLineTest, ValuesOutOfRangeAreRefusedWithTheRange) {
    // Some cases sit just past an edge: 18446744073709551616 is 2^64, one more than a 64-bit seed
    // can hold. In '-3' nothing stands before the dash, so FROM is empty and the message quotes
    // ''.
    const std::vector<BadCommandLine> cases = {
        {{"--seconds", "4e7"}, "--seconds takes a number above 0 and up to 86400, not '4e7'"},
        {{"--seconds", "nan"}, "--seconds takes a number above 0 and up to 86400, not 'nan'"},
        {{"--seconds", "0"}, "--seconds takes a number above 0 and up to 86400, not '0'"},
        {{"--fps", "0.5"}, "--fps takes a number from 1 to 1000, not '0.5'"},
        {{"--level", "0"}, "--level takes a whole number from 1 to 9999, not '0'"},
        {{"--level", "99999999999"}, "--level takes a whole number from 1 to 9999, not '99999999999'"},
        {{"--level", "5 "}, "--level takes a whole number from 1 to 9999, not '5 '"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed takes a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
        {{"--profile", ""}, "--profile needs a path, not an empty text"},
        {{"--data", ""}, "--data needs a path, not an empty text"},
        {{"--screenshot", ""}, "--screenshot needs a path, not an empty text"},
        {{"--campaign", "0-3"}, "--campaign takes a whole number from 1 to 9999, not '0'"},
        {{"--campaign", "1-10000"}, "--campaign takes a whole number from 1 to 9999, not '10000'"},
        {{"--campaign", "5-3"}, "--campaign FROM-TO needs FROM <= TO, not '5-3'"},
        {{"--campaign", "3"}, "--campaign takes FROM-TO, not '3'"},
        {{"--campaign", "-3"}, "--campaign takes a whole number from 1 to 9999, not ''"},
    };
    for (const BadCommandLine& c : cases) {
        try {
            app::ParseCommandLine(c.args);
            ADD_FAILURE() << c.args[0] << " '" << c.args[1] << "' accepted";
        } catch (const std::invalid_argument& e) {
            // The whole text is compared, so rewording a message or changing a limit in the parser
            // means changing the case here.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A replay rides by itself: no second replay, no other rider; --verify is always headless.
TEST(CommandLineTest, AReplayRidesAlone) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--replay", "a.nrr", "--verify", "b.nrr"},
             {"--verify", "a.nrr", "--rider", "casual"},
             {"--replay", "a.nrr", "--idle"},
             {"--record", ""},
             {"--battle", "0", "--record", "b.nrr"},
         }) {
        // The remainder keeps the index inside short lists: with three or four arguments it picks
        // args[2], with two it falls back to args[0].
        EXPECT_THROW(app::ParseCommandLine(args), std::invalid_argument) << args[0] << " " << args[2 % args.size()];
    }
    EXPECT_TRUE(app::ParseCommandLine({"--verify", "a.nrr"}).headless);
}

TEST(CommandLineTest, TheEndsOfEachRangeAreAccepted) {
    // Gives the largest accepted value of each numeric option, and for the campaign both ends at
    // once, 1 and 9999.
    const app::Options o =
        app::ParseCommandLine({"--seconds", "86400", "--level", "9999", "--seed", "18446744073709551615", "--fps",
                               "1000", "--autopilot", "--campaign", "1-9999"});
    EXPECT_EQ(o.seconds, 86400);
    EXPECT_EQ(o.level, 9999);
    EXPECT_EQ(o.seed, 18446744073709551615u);
    // The option is a rate but the field is a duration: 1000 frames a second become 1 / 1000 =
    // 0.001 s a frame.
    EXPECT_FLOAT_EQ(o.frameTime, 0.001f);
    EXPECT_EQ(o.campaign, (std::pair{1, 9999}));
}

}  // namespace
