#pragma once

#include <string>

#include "engine/core/Component.h"

namespace services {

// A development ad view: "BtnClose" removes it, "BtnDownLoad" and "BtnHideDownLoad" count as a
// click on the ad. The three views differ in their log texts only.
class NativeAdView : public engine::Component {
public:
    void OnBtnClickListener(const std::string& btnName);

protected:
    NativeAdView(const char* pressLog, const char* clickLog, bool engineLog)
        : pressLog_(pressLog), clickLog_(clickLog), engineLog_(engineLog) {}
    void Awake() override;

private:
    const char* pressLog_;
    const char* clickLog_;
    bool engineLog_;  // the press line goes to the engine log rather than the services log
};

class NativeBannerAd : public NativeAdView {
public:
    NativeBannerAd() : NativeAdView("NativeBanner btnName >>>", "点击了原生Banner广告", true) {}
};

class NativeIconAd : public NativeAdView {
public:
    NativeIconAd() : NativeAdView("NativeIcon btnName >>>", "点击了原生悬浮ICON广告", true) {}
};

class NativeIntersititialAd : public NativeAdView {
public:
    NativeIntersititialAd() : NativeAdView("NativeIntersititialAd btnName >>>", "点击了原生插屏广告", false) {}
};

}  // namespace services
