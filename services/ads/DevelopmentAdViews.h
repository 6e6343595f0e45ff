#pragma once

namespace engine {
class GameObject;
}

namespace services {

struct QmAdParame;

// What the development ad back-end shows instead of real ads: views the services object makes
// from its templates (QmUtils implements this; the back-end finds it as QmCommon::entry).
class DevelopmentAdViews {
public:
    virtual ~DevelopmentAdViews() = default;

    virtual engine::GameObject* createNativeBanner() = 0;
    virtual void destroyBanner() = 0;
    virtual engine::GameObject* createNativeIntersitial() = 0;
    virtual engine::GameObject* createNativeIcon(const QmAdParame& param) = 0;
    virtual void destroyNativeIcon() = 0;
};

}  // namespace services
