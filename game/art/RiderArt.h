#pragma once

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace game {

// The rider's kit.
struct RiderColours {
    engine::Color suit;  // jersey, pants and sleeves
    engine::Color trim;  // panels, pads, gloves
    engine::Color helmet;
    engine::Color visor;  // goggle lens
    // 0: the standard rider; 1..5: the special riders of the last bikes, each with a helmet of
    // its own (crest, horns, bubble visor, spikes, crown) and a cape.
    int special = 0;
};

// The rider drawn on his rag-doll parts, each in the part's own axes: x runs along the part from
// its first joint to its second (hip to shoulder, shoulder to elbow, knee to foot ...), lengths
// and widths are the part's collider sizes, so the art covers what collides.
class RiderArt {
public:
    // Helmet with chin bar, peak and goggles; the head's x looks forward, y up.
    static engine::Mesh BuildHead(float radius, const RiderColours& colours);
    // Jersey over the chest; the torso's +y is the rider's back.
    static engine::Mesh BuildTorso(float length, float width, const RiderColours& colours);
    static engine::Mesh BuildUpperArm(float length, float width, const RiderColours& colours);
    // Forearm with elbow pad and gloved fist at +x.
    static engine::Mesh BuildLowerArm(float length, float width, const RiderColours& colours);
    static engine::Mesh BuildUpperLeg(float length, float width, const RiderColours& colours);
    // Shin with knee brace and a boot at +x whose toe points to +y.
    static engine::Mesh BuildLowerLeg(float length, float width, const RiderColours& colours);

    // Dresses the parts of a "Character" object ("Head", "Torso", "UpperArm" ...), each as a child
    // that turns with its part; earlier dress is replaced. Missing parts stay bare.
    static void Dress(engine::GameObject& character, const RiderColours& colours);
};

}  // namespace game
