#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class ScreenArt;

// An opponent's avatar: shows the bike of the skin the match screen drew for it.
class EnemyIcon : public engine::Component {
public:
    int skinIndex = 1;
    engine::Handle<ScreenArt> picture;

    void Refresh();

protected:
    void OnEnable() override;
};

}  // namespace game
