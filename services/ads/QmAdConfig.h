#pragma once

#include <string>

namespace services {

// Ad switches of one location; a location without an entry in "ad_location_configs" shows both.
struct QmAdConfig {
    int location = -1;
    bool show_banner_ad = true;
    bool show_intersitial_ad = true;

    // "#location=3 #show_banner_ad=True #show_intersitial_ad=False"
    std::string ToString() const {
        return "#location=" + std::to_string(location) + " #show_banner_ad=" + (show_banner_ad ? "True" : "False") +
               " #show_intersitial_ad=" + (show_intersitial_ad ? "True" : "False");
    }
};

}  // namespace services
