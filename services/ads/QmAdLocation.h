#pragma once

namespace services {

// Ad location numbers. Locations are plain integers: custom ads also use 8 to 11 and the
// automatic interstitial kAutoInterstitial; they mean something only to the configuration
// ("ad_location_configs") and to the native side.
struct QmAdLocation {
    static constexpr int None = 0;
    static constexpr int Home = 1;
    static constexpr int Level = 2;
    static constexpr int Skin = 3;
    static constexpr int Game = 4;
    static constexpr int Pause = 5;
    static constexpr int Over = 6;
    static constexpr int kAutoInterstitial = 99999;
};

}  // namespace services
