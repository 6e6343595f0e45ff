#pragma once

#include "engine/core/Component.h"

namespace game {

// Starts a level from a button bound in the front end; lives across scene loads.
class GameManager : public engine::Component {
public:
    static GameManager* instance;
    ~GameManager() override;

    // Levels above the highest reached stay locked, as on the level select.
    void LoadScene(int levelnum);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
