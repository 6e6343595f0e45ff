#include "app/Campaign.h"
#include "app/WindowApp.h"
#include "engine/core/Log.h"

namespace app {

using engine::Log;

int RunWindowCampaign(engine::Engine& engine, const Options& options) {
    Campaign campaign(engine, options, stdout);
    if (const std::string why = campaign.Refusal(); !why.empty()) {
        Log::Error(why);
        return 2;
    }
    // The window loads the first ride; the campaign puts its own pilots in every ride.
    Options window = options;
    window.level = options.campaign->first;
    window.autopilot = false;
    WindowRide ride(engine, window);
    while (ride.Step() && campaign.AfterFrame()) {
    }
    const int shot = ride.Finish();
    return shot != 0 ? shot : campaign.ExitCode();
}

}  // namespace app
