#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Rect.h"

namespace game {

class Bike;
class InputPanel;
struct LevelData;

// Measures the follow camera's framing against the on-screen buttons, every frame of a ride, for
// the screen shapes the game is played on: whether the bike, or (while it rides on the ground) the
// ground it rides onto next, lies under a button the player keeps a thumb on. For the level sweep.
class FramingProbe : public engine::Component {
public:
    static constexpr float kTrackAhead = 3;      // m of ground ahead of the front tyre
    static constexpr float kTrackStep = 0.5f;    // m between the samples of it
    static constexpr float kFrameExtent = 0.6f;  // m either side of the frame's centre
    static constexpr float kOnGround = 1;        // m: tyres this close above the ground ride on it

    struct Shape {
        const char* name;
        int width, height;  // px
        long frames = 0;    // frames measured (riding, the controls up)
        long covered = 0;   // of them, with the bike or the ground ahead under a button
    };

    std::array<Shape, 2> shapes{{{"16:9", 1920, 1080}, {"4:3", 1440, 1080}}};

    // Puts one into the loaded ride scene.
    static FramingProbe& Attach();
    // "framing: 16:9 frames=N covered=N 4:3 frames=N covered=N"
    std::string Summary() const;

protected:
    void LateUpdate() override;

private:
    bool FindRide();
    void Measure(Shape& shape);

    engine::Handle<Bike> bike_;
    engine::Handle<InputPanel> panel_;
    engine::Handle<engine::Component> levelRoot_;
    std::shared_ptr<const LevelData> level_;
};

}  // namespace game
