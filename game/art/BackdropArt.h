#pragma once

#include <functional>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace game {

// The shapes of the far landscape behind a level, as flat meshes in a layer's own plane: a
// silhouette filled down far below the ground, the skyline's features, clouds. Each takes the x
// range to cover; the same arguments always give the same mesh.
namespace backdrop {

// The height of a skyline at x.
using Skyline = std::function<float(float x)>;

// Soft rolling hills: three waves on top of each other; `seed` keeps layers from lining up.
Skyline Hills(float base, float height, float wavelength, float seed);
// Dunes: long windward slopes up to sharp crests, steeper slip faces down, in uneven sizes.
Skyline Dunes(float base, float height, float wavelength, float seed);
// Flat-topped mesas and buttes with sheer sides standing on a low plain.
Skyline Mesas(float base, float height, float spacing, float seed);
// Jagged peaks: sharp summits with shoulders between them.
Skyline Peaks(float base, float height, float spacing, float seed);

// The skyline filled down to far below the ground: the crest colour fading into the haze over
// `hazeDrop` metres below the skyline, one colour under that.
engine::Mesh Silhouette(float x0, float x1, float step, const Skyline& top, float hazeDrop, engine::Color crest,
                        engine::Color haze);
// Snow on every part of the skyline above `snowline`, `depth` metres thick at most.
void AddSnowCaps(engine::Mesh& mesh, float x0, float x1, float step, const Skyline& top, float snowline, float depth,
                 engine::Color snow);
// Layered stripes on the sheer sides of mesas: a darker band `depth` under the top where it is high.
void AddStrata(engine::Mesh& mesh, float x0, float x1, float step, const Skyline& top, float above, float depth,
               engine::Color band);
// Pines standing on the skyline, one every `spacing` metres or so.
void AddPines(engine::Mesh& mesh, float x0, float x1, const Skyline& top, float spacing, float size,
              engine::Color needles, engine::Color snow);
// Flat-bottomed puffs around `height`, one every `spacing` metres or so.
engine::Mesh Clouds(float x0, float x1, float height, float spacing, engine::Color body, engine::Color belly);

}  // namespace backdrop
}  // namespace game
