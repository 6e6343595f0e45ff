#pragma once

#include <string_view>

namespace services {

class QmUtils;

// The services layer's view templates, built from interface widgets: the privacy and more-games
// widgets, the privacy panel, the development ad views and the cross-promotion icon.
struct QmViewTemplates {
    static constexpr std::string_view kPrivacyWidget = "QmViews/PrivacyWidget";
    static constexpr std::string_view kMoreGamesWidget = "QmViews/MoreGameWidget";
    static constexpr std::string_view kPrivacyPanel = "QmViews/PrivacyPanel";
    static constexpr std::string_view kNativeBanner = "QmViews/NativeBanner";
    static constexpr std::string_view kNativeIntersitial = "QmViews/NativeIntersititial";
    static constexpr std::string_view kNativeIcon = "QmViews/NativeIcon";
    static constexpr std::string_view kRecommentIcon = "QmViews/RecommentIcon";

    static void Register();
    // Points a QmUtils component at every template above.
    static void Assign(QmUtils& utils);
};

}  // namespace services
