#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "game/controls/ControlsObjectKinds.h"
#include "game/track/hazards/HazardKinds.h"
#include "game/track/markers/TrackObjectKinds.h"
#include "tools/levelgen/Pieces.h"
#include "tools/levelgen/Track.h"

namespace levelgen {
namespace {

constexpr double kFirstLevelLength = 350;  // m, up to the finish
constexpr double kLastLevelLength = 1350;  // m
// Within each block of ten the levels are long and short by turns, around the steady growth.
constexpr double kLengthRhythm[10] = {0.85, 1.05, 0.9, 1.12, 0.8, 1.08, 0.95, 1.15, 0.9, 1.05};
constexpr double kStartFlat = 30;
constexpr double kBeforeFinish = 30;  // m of level ground up to the finish line
constexpr double kPastFinish = 65;    // m of level ground on past it, for the win to play out
constexpr double kEndWall = 12;       // m: the world ends in a wall no bike climbs
constexpr double kEndWallTop = 30;    // m of ground on top of it
constexpr double kSpawnX = 5;
constexpr double kSpawnHeight = 3;
constexpr double kReviveSpacing = 90;  // m, longest stretch without a revive point
constexpr double kWallRun = 0.3;       // m of x a wall takes
// Roofed pieces per level (a rider must keep his speed down under them): none while the first
// levels teach, then more as the levels go on.
constexpr int kFirstRoofLevel = 6;
constexpr int kRoofsEarly = 1;            // levels kFirstRoofLevel to 10
constexpr int kRoofsFromEleven = 2;       // from level 11
constexpr int kMoreRoofsByTheEnd = 3;     // by level 100
constexpr double kFirstRoofAfter = 0.15;  // of the level's length

// Chases at the start and level crossings with a train.
constexpr int kBallChaseEvery = 4;  // levels 3, 7, 11, ...
constexpr int kFirstOrangutanLevel = 26;
constexpr int kOrangutanEvery = 10;          // levels 26, 36, ... (in place of a ball)
constexpr double kChaseSpawnerX = 1;         // m: the rider starts ahead of it
constexpr double kChaseStartX = 0.8;         // m, where the chaser starts
constexpr double kChaseLengthMin = 120;      // m of chase, easiest
constexpr double kChaseLengthMax = 220;      // m, hardest
constexpr double kChaseLengthShortest = 50;  // m: less is no chase
constexpr double kChaseEndBeforeStunt = 5;   // m: a chase ends before the first stunt
constexpr double kChasePathStep = 4;         // m between way points
constexpr double kBallRadius = 1.2;          // m
constexpr double kBallSpeedMin = 11;         // m/s
constexpr double kBallSpeedMax = 16;         // m/s
constexpr double kOrangutanSpeedMin = 9;     // m/s
constexpr double kOrangutanSpeedMax = 13;    // m/s
constexpr int kFirstTrainLevel = 10;
constexpr int kTrainEvery = 6;              // levels 10, 16, 22, ...
constexpr double kTrainAfterRevive = 5;     // m
constexpr double kTrainLookBackAfter = 12;  // m past the crossing where the camera turns round
constexpr double kTrainStretch = 60;        // m from the crossing to where it turns forward again
constexpr double kTrainFarZ = 34;           // m either side of the track where the train runs: out of the hills
constexpr double kTrainSeconds = 4;         // s across
constexpr int kTrainCars = 3;

// Fly-over camera way points.
constexpr int kFlyoverPoints = 4;
constexpr double kFlyoverHeight = 8;   // m above the ground
constexpr double kFlyoverDepth = -30;  // m, the camera's z

std::string FormatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", Round2(v));
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// nlohmann's pretty printer puts every coordinate on its own line; a point per line keeps the
// files readable and their diffs small.
void Emit(const Json& v, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    switch (v.type()) {
        case Json::value_t::object: {
            if (v.empty()) {
                out += "{}";
                return;
            }
            out += "{\n";
            bool first = true;
            for (const auto& item : v.items()) {
                if (!first) out += ",\n";
                first = false;
                out += pad + Json(item.key()).dump() + ": ";
                Emit(item.value(), indent + 2, out);
            }
            out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
            return;
        }
        case Json::value_t::array: {
            if (v.empty()) {
                out += "[]";
                return;
            }
            bool numbers = std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
            if (numbers) {
                out += "[";
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i) out += ", ";
                    Emit(v[i], indent, out);
                }
                out += "]";
                return;
            }
            out += "[\n";
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ",\n";
                out += pad;
                Emit(v[i], indent + 2, out);
            }
            out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
            return;
        }
        case Json::value_t::number_float: out += FormatNumber(v.get<double>()); return;
        default: out += v.dump(); return;
    }
}

const char* TerrainOf(int level) {
    static const char* const kinds[] = {"ordinary", "sand", "snow"};
    return kinds[((level - 1) / 10) % 3];
}

std::string NameOf(int level) {
    static const char* const prefixes[3][10] = {
        {"Meadow", "Orchard", "Hedgerow", "Quarry", "Clover", "Windmill", "Bramble", "Pasture", "Millstone", "Heather"},
        {"Dune", "Mesa", "Canyon", "Oasis", "Sirocco", "Cactus", "Scorpion", "Mirage", "Sandstone", "Caravan"},
        {"Frost", "Glacier", "Powder", "Icicle", "Blizzard", "Pine", "Avalanche", "Tundra", "Snowdrift", "Crevasse"},
    };
    static const char* const rounds[] = {"Run", "Trail", "Ridge", "Pass"};
    const int block = (level - 1) / 10;
    return std::string(prefixes[block % 3][(level - 1) % 10]) + " " + rounds[std::min(block / 3, 3)];
}

struct Decoration {
    double x;
    std::string shape;
    double scale;
};

// Scenery that suits the terrain, spread along the track away from the start and finish.
std::vector<Decoration> PlaceDecorations(int level, double length, const std::vector<std::pair<double, double>>& stunts,
                                         SplitMix64& rng) {
    struct Choice {
        const char* shape;
        int weight;
        double minScale, maxScale;
    };
    std::vector<Choice> choices;
    std::string_view terrain = TerrainOf(level);
    if (terrain == "ordinary") choices = {{"tree", 3, 0.8, 1.6}, {"bush", 2, 0.6, 1.2}, {"rock", 1, 0.5, 1.4}};
    if (terrain == "sand") choices = {{"rock", 3, 0.5, 1.8}, {"bush", 2, 0.5, 1.0}, {"tree", 1, 0.7, 1.1}};
    if (terrain == "snow") choices = {{"tree", 3, 0.9, 1.8}, {"rock", 2, 0.5, 1.4}};
    int totalWeight = 0;
    for (const Choice& c : choices) totalWeight += c.weight;

    std::vector<Decoration> out;
    out.push_back({15, "sign", 1});
    const int count = 4 + (level - 1) / 12;
    for (int i = 0; i < count; ++i) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            double x = Round2(rng.Range(kStartFlat, length - kBeforeFinish));
            bool crowded =
                std::any_of(out.begin(), out.end(), [&](const Decoration& d) { return std::fabs(d.x - x) < 8; });
            bool inStunt =
                std::any_of(stunts.begin(), stunts.end(), [&](const auto& s) { return x > s.first && x < s.second; });
            if (crowded || inStunt) continue;
            int pick = rng.Below(totalWeight);
            const Choice* c = &choices.front();
            for (const Choice& each : choices) {
                if (pick < each.weight) {
                    c = &each;
                    break;
                }
                pick -= each.weight;
            }
            out.push_back({x, c->shape, Round2(rng.Range(c->minScale, c->maxScale))});
            break;
        }
    }
    out.push_back({length + 15, "flag", 1});
    std::sort(out.begin(), out.end(), [](const Decoration& a, const Decoration& b) { return a.x < b.x; });
    return out;
}

using Stretches = std::vector<std::pair<double, double>>;

double FirstStuntAfter(const Stretches& stunts, double x) {
    double first = std::numeric_limits<double>::infinity();
    for (const auto& s : stunts) {
        if (s.second > x) first = std::min(first, s.first);
    }
    return first;
}

Json At(double x, double y) { return Json::array({Round2(x), Round2(y)}); }

// Some levels open with a chase: a ball (on later levels now and then the orangutan) comes after
// the rider along the ground, from just behind the start to the end of the stretch.
std::vector<Json> PlaceChase(int level, const Tuning& tuning, const std::vector<Point>& points, const Stretches& stunts,
                             double spawnY) {
    const bool orangutan = level >= kFirstOrangutanLevel && level % kOrangutanEvery == kOrangutanEvery - 4;
    const bool ball = level % kBallChaseEvery == kBallChaseEvery - 1;
    if (!orangutan && !ball) return {};
    const double end = std::min(kChaseStartX + Lerp(kChaseLengthMin, kChaseLengthMax, tuning.difficulty),
                                FirstStuntAfter(stunts, kChaseStartX) - kChaseEndBeforeStunt);
    if (end < kChaseLengthShortest) return {};
    const double lift = orangutan ? 0 : kBallRadius;
    Json path = Json::array();
    double length = 0, lastX = kChaseStartX, lastY = HeightAt(points, kChaseStartX) + lift;
    for (double x = kChaseStartX; x <= end; x += kChasePathStep) {
        const double y = HeightAt(points, x) + lift;
        length += std::sqrt((x - lastX) * (x - lastX) + (y - lastY) * (y - lastY));
        lastX = x;
        lastY = y;
        path.push_back(At(x, y));
    }
    const double speed = orangutan ? Lerp(kOrangutanSpeedMin, kOrangutanSpeedMax, tuning.difficulty)
                                   : Lerp(kBallSpeedMin, kBallSpeedMax, tuning.difficulty);

    Json chaser;
    chaser["kind"] = std::string(game::kChaserKind);
    chaser["name"] = orangutan ? "orangutan" : "ball";
    chaser["position"] = At(kChaseSpawnerX, HeightAt(points, kChaseSpawnerX));
    chaser["settings"]["chaser"] = orangutan ? "orangutan" : "ball";
    chaser["settings"]["path"] = path;
    chaser["settings"]["time"] = Round2(std::floor(length / speed * 10 + 0.5) / 10);
    chaser["settings"]["checkpoint"] = "chase end";
    if (!orangutan) chaser["settings"]["radius"] = kBallRadius;

    Json chaseEnd;
    chaseEnd["kind"] = std::string(game::kChaseEndKind);
    chaseEnd["name"] = "chase end";
    chaseEnd["position"] = At(end, HeightAt(points, end));
    std::vector<Json> out{chaser, chaseEnd};
    if (!orangutan) {
        // The rider starts ahead of the ball: the shield shows while the ball is held back.
        Json shield;
        shield["kind"] = std::string(game::kShieldKind);
        shield["position"] = At(kSpawnX, spawnY);
        out.push_back(shield);
    }
    return out;
}

// Some levels have a level crossing: just after the rider is over it, the camera turns round to
// watch a train go through behind him, and turns forward again a little later.
std::vector<Json> PlaceTrain(int level, const std::vector<Point>& points, const Stretches& stunts,
                             const std::vector<Placed>& placed, double finish) {
    if (level < kFirstTrainLevel || level % kTrainEvery != kTrainEvery - 2) return {};
    for (const Placed& p : placed) {
        if (p.kind != game::kRevivePointKind || p.at.x < finish / 3) continue;
        const double crossing = p.at.x + kTrainAfterRevive;
        const double clear = crossing + kTrainStretch;
        if (FirstStuntAfter(stunts, crossing - kTrainAfterRevive) < clear || clear > finish - 10) continue;
        const double h = HeightAt(points, crossing);
        Json train;
        train["kind"] = std::string(game::kTrainKind);
        train["name"] = "train";
        train["position"] = Json::array({Round2(crossing), Round2(h), kTrainFarZ});
        train["settings"]["path"] = Json::array({Json::array({Round2(crossing), Round2(h), -kTrainFarZ})});
        train["settings"]["time"] = kTrainSeconds;
        train["settings"]["cars"] = kTrainCars;
        train["settings"]["active"] = false;
        auto checkPoint = [&](double x, bool back) {
            Json c;
            c["kind"] = std::string(game::kCheckPointKind);
            c["position"] = At(x, HeightAt(points, x));
            if (back) {
                c["settings"]["back"] = true;
                c["settings"]["trains"] = Json::array({"train"});
            }
            return c;
        };
        // Facing forward again clears the revive point, so a new one follows at once.
        Json revive;
        revive["kind"] = std::string(game::kRevivePointKind);
        revive["position"] = At(clear + 2, HeightAt(points, clear + 2));
        return {train, checkPoint(crossing + kTrainLookBackAfter, true), checkPoint(clear, false), revive};
    }
    return {};
}

// The terrain comes in blocks of ten: ordinary, sand, snow, and round again.
Terrain TerrainKindOf(int level) { return static_cast<Terrain>(((level - 1) / 10) % 3); }

// How many roofed pieces the level holds.
int RoofsFor(int level) {
    if (level < kFirstRoofLevel) return 0;
    if (level <= 10) return kRoofsEarly;
    return kRoofsFromEleven + kMoreRoofsByTheEnd * (level - 11) / (kLevelCount - 11);
}

}  // namespace

std::string LevelFileName(int levelNumber) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "level_%03d.json", levelNumber);
    return buf;
}

std::string GenerateLevelJson(int levelNumber) {
    if (levelNumber < 1 || levelNumber > kLevelCount) throw std::out_of_range("level number out of range");
    const Tuning tuning = TuningFor(levelNumber);
    Designer designer(levelNumber, tuning, TerrainKindOf(levelNumber));
    Track track(tuning.maxBend);

    // Stretches where scenery would stand in a pit, in a loop or under a roof.
    std::vector<std::pair<double, double>> stunts;
    double lastRevive = 0;
    int revives = 0;
    auto placeRevive = [&] {
        track.Place(std::string(game::kRevivePointKind), "revive " + std::to_string(++revives), {0, 0});
        lastRevive = track.X();
    };

    // Up to the finish line.
    const double length =
        Lerp(kFirstLevelLength, kLastLevelLength, tuning.progress) * kLengthRhythm[(levelNumber - 1) % 10];
    const int roofs = RoofsFor(levelNumber);
    int roofed = 0;
    track.Flat(kStartFlat);
    Piece last = Piece::FlatRun;
    while (true) {
        const double room = length - kBeforeFinish - track.X();
        if (room < 12) {
            if (room > 0) track.Flat(room);
            break;
        }
        // The roofed pieces spread along the level, the first a little way in.
        const bool roofDue =
            roofed < roofs && track.X() >= length * (kFirstRoofAfter + (1 - 2 * kFirstRoofAfter) * roofed / roofs);
        // Try a few pieces for one that fits; otherwise close with a level stretch.
        bool placed = false;
        for (int attempt = 0; attempt < 6 && !placed; ++attempt) {
            const Piece kind = designer.Pick(track.Height(), last, roofDue);
            Track piece = designer.Build(kind);
            if (piece.X() <= room) {
                // A long piece after a stretch: a revive point before it too.
                if (track.X() > lastRevive + 1 && track.X() - lastRevive + piece.X() > 2 * kReviveSpacing)
                    placeRevive();
                const double from = track.X();
                track.Append(piece);
                if (IsStunt(kind)) stunts.emplace_back(from, track.X());
                roofed += HasRoof(kind);
                // After a stunt, or after a long stretch, a revive point on the level ground.
                if (IsStunt(kind) || track.X() - lastRevive >= kReviveSpacing) placeRevive();
                last = kind;
                placed = true;
            }
        }
        if (!placed) {
            track.Flat(room);
            break;
        }
    }
    track.Flat(kBeforeFinish);
    track.Place(std::string(game::kFinishKind), "FInish", {0, 0});
    const double finish = track.X();
    // Room for the win, then the wall where the world ends.
    track.Flat(kPastFinish);
    track.Wall(kWallRun, kEndWall);
    track.Flat(kEndWallTop);

    std::vector<Point> points;
    for (const Point& p : track.Points()) points.push_back({Round2(p.x), Round2(p.y)});

    Json level;
    level["format"] = 1;
    level["name"] = NameOf(levelNumber);
    level["terrain"] = TerrainOf(levelNumber);
    const double spawnY = Round2(HeightAt(points, kSpawnX) + kSpawnHeight);
    level["spawn"] = Json::array({kSpawnX, spawnY});

    Json ground = Json::array();
    Json surface;
    surface["points"] = Json::array();
    for (const Point& p : points) surface["points"].push_back(Json::array({p.x, p.y}));
    ground.push_back(surface);
    for (const Outline& o : track.Outlines()) {
        Json chain;
        chain["points"] = Json::array();
        for (const Point& p : o.points) chain["points"].push_back(Json::array({Round2(p.x), Round2(p.y)}));
        chain["loop"] = true;
        if (!o.group.empty()) {
            chain["group"] = o.group;
            chain["active"] = o.active;
        }
        ground.push_back(chain);
    }
    level["ground"] = ground;

    level["objects"] = Json::array();
    for (const Placed& p : track.Objects()) {
        Json object;
        object["kind"] = p.kind;
        if (!p.name.empty()) object["name"] = p.name;
        object["position"] = Json::array({Round2(p.at.x), Round2(p.at.y)});
        if (!p.settings.empty()) object["settings"] = p.settings;
        level["objects"].push_back(object);
    }
    for (const Json& object : PlaceChase(levelNumber, tuning, points, stunts, spawnY))
        level["objects"].push_back(object);
    for (const Json& object : PlaceTrain(levelNumber, points, stunts, track.Objects(), finish))
        level["objects"].push_back(object);
    for (const Decoration& d : PlaceDecorations(levelNumber, finish, stunts, designer.Rng())) {
        Json object;
        object["kind"] = "decoration";
        object["position"] = Json::array({d.x, Round2(HeightAt(points, d.x))});
        object["settings"]["shape"] = d.shape;
        if (d.scale != 1) object["settings"]["scale"] = d.scale;
        level["objects"].push_back(object);
    }

    // The fly-over looks along the whole track from the finish back to the start, a little above it.
    Json flyover = Json::array();
    for (int i = kFlyoverPoints - 1; i >= 0; --i) {
        const double x = Round2(kSpawnX + (finish - kSpawnX) * i / (kFlyoverPoints - 1));
        flyover.push_back(Json::array({x, Round2(HeightAt(points, x) + kFlyoverHeight), kFlyoverDepth}));
    }
    level["flyover"] = flyover;

    std::string out;
    Emit(level, 0, out);
    out += "\n";
    return out;
}

}  // namespace levelgen
