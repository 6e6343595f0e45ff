// levelgen OUT_DIR: writes the game's levels (level_001.json ..) into OUT_DIR.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "game/level/LevelTemplates.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

// Generates the text of each level, parses it with the game's own reader and writes the file only
// if that succeeds. The parsed level, not the text, supplies the length, slope and terrain for the
// line printed per level and for the closing summary. An exception anywhere ends the run with
// status 1, and the levels written before it stay on disk.
float MaxSlopeDegrees(const game::LevelData& level) {
    float steepest = 0;
    for (const game::GroundChain& chain : level.ground) {
        for (std::size_t i = 1; i < chain.points.size(); ++i) {
            engine::Vec2 d = chain.points[i] - chain.points[i - 1];
            // The absolute value makes a descent count like a climb: 1 m down over 2 m gives
            // atan(0.5), about 26.6 degrees. A vertical segment divides to infinity and counts as
            // 90.
            steepest = std::max(steepest, std::atan(std::fabs(d.y / d.x)) * engine::kRadToDeg);
        }
    }
    return steepest;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    try {
        std::filesystem::create_directories(outDir);
        // The parser is handed this registry for every level, so it is filled once before the
        // loop.
        game::LevelObjectKinds kinds;
        game::RegisterGameObjectKinds(kinds);

        // Each minimum starts high and each maximum at 0, so the first level replaces them; no
        // slope measured here exceeds 90.
        float minLength = 1e9f, maxLength = 0, minSlope = 90, maxSlope = 0;
        std::map<std::string, int> terrains;
        for (int n = 1; n <= levelgen::kLevelCount; ++n) {
            const std::filesystem::path file = outDir / levelgen::LevelFileName(n);
            const std::string text = levelgen::GenerateLevelJson(n);
            // Whatever we write must load.
            const game::LevelData level = game::ParseLevelText(text, file.string(), kinds);

            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << text;
            // Closing flushes the buffer, so the test after it also catches a write that fails
            // only at the end, such as on a full disk.
            out.close();
            if (!out) throw std::runtime_error("cannot write " + file.string());

            const float length = game::LevelLength(level);
            const float slope = MaxSlopeDegrees(level);
            const std::string terrain(game::TerrainTypeName(level.terrain));
            minLength = std::min(minLength, length);
            maxLength = std::max(maxLength, length);
            minSlope = std::min(minSlope, slope);
            maxSlope = std::max(maxSlope, slope);
            ++terrains[terrain];
            std::printf("wrote %s: \"%s\", %s, %.0f m, %zu points, max slope %.1f deg, %zu objects\n",
                        file.string().c_str(), level.name.c_str(), terrain.c_str(), length,
                        level.ground.front().points.size(), slope, level.objects.size());
        }
        // Indexing the map adds a missing terrain with count 0, so one that no level uses prints
        // as 0.
        std::printf("%d levels in %s: length %.0f-%.0f m, max slope %.1f-%.1f deg, ordinary %d, sand %d, snow %d\n",
                    levelgen::kLevelCount, outDir.string().c_str(), minLength, maxLength, minSlope, maxSlope,
                    terrains["ordinary"], terrains["sand"], terrains["snow"]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
