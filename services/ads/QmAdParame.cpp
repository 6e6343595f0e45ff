/*
 * Builds the placement record and turns it into log text or the JSON sent to the native side. Both
 * other constructors delegate to the default one, so every record made through them starts with
 * the current screen size.
 */
#include "services/ads/QmAdParame.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace services {

QmAdParame::QmAdParame() : winSizeWidth(engine::Screen::width()), winSizeHeight(engine::Screen::height()) {}

// The parent and margins keep their unset defaults; the location number alone says where the ad
// goes.
QmAdParame::QmAdParame(int loc, bool refresh) : QmAdParame() {
    location = loc;
    isTimeRefresh = refresh;
}

QmAdParame::QmAdParame(engine::GameObject* node, float l, float t, float r, float b, float s) : QmAdParame() {
    parent = node;
    left = l;
    top = t;
    right = r;
    bottom = b;
    scale = s;
}

std::string QmAdParame::ToString() const {
    // The handle is read once, and a record without a live parent prints "null".
    const engine::GameObject* node = parent.Get();
    return "adParame: #location=" + std::to_string(location) + "  #parent=" + (node ? node->name() : "null") +
           " #left=" + ConfigText(QmJson(left)) + " #top=" + ConfigText(QmJson(top)) +
           " #right=" + ConfigText(QmJson(right)) + " #bottom=" + ConfigText(QmJson(bottom)) +
           " #scale=" + ConfigText(QmJson(scale));
}

QmJson QmAdParame::ToJson() const {
    QmJson json = QmJson::object();
    json["location"] = location;
    json["isTimeRefresh"] = isTimeRefresh;
    // An engine object has no JSON form, so the key is kept with a null value.
    json["parent"] = nullptr;
    json["left"] = left;
    json["top"] = top;
    json["right"] = right;
    json["bottom"] = bottom;
    json["scale"] = scale;
    json["winSizeWidth"] = winSizeWidth;
    json["winSizeHeight"] = winSizeHeight;
    return json;
}

}  // namespace services
