#pragma once

namespace game {

// Status texts of the level reports.
struct LevelStatus {
    static constexpr const char* GameStart = "start";
    static constexpr const char* GameWin = "complete";
    static constexpr const char* GameFail = "fail";
    static constexpr const char* GameSkip = "skip";
};

}  // namespace game
