#include "game/controls/AutopilotBrain.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "game/controls/HeightCache.h"

namespace game {

using engine::Vec2;

namespace {

float WrapSigned(float deg) {
    deg = std::fmod(deg + 180.0f, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg - 180.0f;
}

// atan2 of a rise over a run of one or two metres: atan2f takes such a run out exactly and gives
// atanf of the quotient to the bit, and atanf alone costs half as much.
float SlopeOver(float rise, float run) { return std::atan(run == 2 ? rise * 0.5f : rise); }

// The heights read in one walk along the ground: a walk reads most places again from the next
// step (x + d + 1 - 1 is most often x + d to the bit), and a look here costs less than a call
// through to the rider's height cache.
class RecentReads {
public:
    explicit RecentReads(const AutopilotBrain::Terrain& terrain) : terrain_(terrain) {}
    float operator()(float x) { return recent_.Get(x, terrain_); }

private:
    const AutopilotBrain::Terrain& terrain_;
    HeightCacheOf<4> recent_;  // a slope's three reads, and those of its neighbours
};

template <typename Read>
float SlopeOf(Read&& terrain, float x) {
    // One-sided next to where the ground stops (the edge of a river), so its walls still show.
    float a = terrain(x - 1), b = terrain(x + 1), run = 2;
    const float at = terrain(x);
    if (std::isnan(a)) {
        a = at;
        run = 1;
    }
    if (std::isnan(b)) {
        b = at;
        run = run == 1 ? 0 : 1;
    }
    if (std::isnan(a) || std::isnan(b) || run == 0) return 0;
    return SlopeOver(b - a, run) * engine::kRadToDeg;
}

// A kink where the height bends away from the straight line through its neighbours.
bool RoughAhead(float x, float speed, RecentReads& terrain) {
    const float ahead = std::max(AutopilotBrain::kLookAheadMin, speed * AutopilotBrain::kRoughLookAheadSeconds);
    int kinks = 0;
    for (float d = AutopilotBrain::kRoughStep; d <= ahead; d += AutopilotBrain::kRoughStep) {
        const float bend = terrain(x + d - AutopilotBrain::kRoughStep) - 2 * terrain(x + d) +
                           terrain(x + d + AutopilotBrain::kRoughStep);
        if (std::fabs(bend) > AutopilotBrain::kRoughBend) ++kinks;
    }
    return kinks >= AutopilotBrain::kRoughKinks;
}

}  // namespace

float AutopilotBrain::SlopeAt(const Terrain& terrain, float x) { return SlopeOf(terrain, x); }

bool AutopilotBrain::FallsLikeEdge(float rise, float run) {
    // atan2 only where the rise is near the edge's slope: anywhere else the answer is plain without it.
    constexpr float kSurelyGentle = -1.70f;  // rise per metre: about -59.5 deg
    constexpr float kSurelySteep = -1.76f;   // about -60.4 deg
    if (run > 0 && rise > kSurelyGentle * run) return false;
    if (run > 0 && rise < kSurelySteep * run) return true;
    return std::atan2(rise, run) * engine::kRadToDeg < kEdgeSlope;
}

AutopilotBrain::Landing AutopilotBrain::ForecastLanding(Vec2 position, Vec2 velocity, const Terrain& terrain,
                                                        const Terrain& ceiling, const TerrainTop& top,
                                                        const CeilingBottom& bottom) {
    Landing landing;
    auto at = [&](float t) {
        return Vec2{position.x + velocity.x * t, position.y + velocity.y * t - 0.5f * kGravity * t * t};
    };
    // Most flights pass under open sky, or well below any roof: then no step reads the ceiling.
    bool roofs = static_cast<bool>(ceiling);
    const float far = position.x + velocity.x * kForecastHorizon;
    const float x0 = std::min(position.x, far) - kClearSpan, x1 = std::max(position.x, far) + kClearSpan;
    if (roofs && bottom && std::isfinite(x0) && std::isfinite(x1)) {
        const float lowest = bottom(x0, x1);
        const float peak = position.y + (velocity.y > 0 ? velocity.y * velocity.y / (2 * kGravity) : 0.0f);
        roofs = !std::isnan(lowest) && !(peak + kHeadRoom + kClearMargin * (1 + std::fabs(lowest)) < lowest);
    }
    // Steps whose ground needs no reading: the flight is above the highest ground under them.
    float clearUntil = -1, retryAt = 0;
    int run = kClearSteps;  // steps the next ask takes in: longer while they clear
    for (float t = kForecastStep; t <= kForecastHorizon; t += kForecastStep) {
        const Vec2 p = at(t);
        const float x = p.x;
        const float y = p.y;
        if (roofs) {
            const float roof = ceiling(x);
            if (!std::isnan(roof) && y + kHeadRoom >= roof) {
                landing = {true, t, x, 0, true};
                return landing;
            }
        }
        while (top && t > clearUntil && t >= retryAt) {
            // The flight is a downward parabola: over a run of steps it is lowest at one end.
            float end = t;
            for (int i = 1; i < run && end + kForecastStep <= kForecastHorizon; ++i) end += kForecastStep;
            const Vec2 q = at(end);
            const float ground = top(std::min(x, q.x), std::max(x, q.x));
            const float margin = kClearMargin * (1 + std::fabs(ground));
            if (std::isnan(ground) || std::min(y, q.y) - kWheelDrop > ground + margin) {
                clearUntil = end;
                run = std::min(2 * run, kClearStepsMost);
            } else if (run > kClearSteps) {
                run = kClearSteps;  // a long run came near the ground: ask again about a short one
            } else {
                // Near the ground: read it for a run of steps before asking again.
                retryAt = end + kForecastStep;
            }
        }
        if (t <= clearUntil) {
            // Nothing to read before the clear steps are past, under open sky not even the roof.
            while (!roofs && t + kForecastStep <= clearUntil) t += kForecastStep;
            continue;
        }
        const float ground = terrain(x);
        if (!std::isnan(ground) && y - kWheelDrop <= ground) {
            landing = {true, t, x, SlopeAt(terrain, x)};
            return landing;
        }
    }
    return landing;
}

bool AutopilotBrain::LandsWell(Vec2 from, Vec2 velocity, const Terrain& terrain, const Terrain& ceiling,
                               const TerrainTop& top, const CeilingBottom& bottom) {
    return LandingIsGood(ForecastLanding(from, velocity, terrain, ceiling, top, bottom), velocity, terrain);
}

bool AutopilotBrain::LandingIsGood(const Landing& landing, Vec2 velocity, const Terrain& terrain) {
    if (!landing.found || landing.ceiling) return false;
    if (landing.time < kShortHop) return true;
    if (std::fabs(landing.slope) > kLandingMaxSlope) return false;
    // Down in a pit, with a wall to climb straight after, is no landing either.
    RecentReads ground(terrain);
    for (float d = 0; d <= kWallAfterLanding; d += 1) {
        if (SlopeOf(ground, landing.x + d) > kLandingMaxSlope) return false;
    }
    const float angle = landing.slope / engine::kRadToDeg;
    const Vec2 normal{-std::sin(angle), std::cos(angle)};
    const Vec2 arrival{velocity.x, velocity.y - kGravity * landing.time};
    return -Vec2::Dot(arrival, normal) < kMaxImpactSpeed;
}

AutopilotBrain::SpeedRange AutopilotBrain::SafeSpeed(float x, float speed, const Terrain& terrain, const Terrain& roofs,
                                                     const TerrainTop& top, const CeilingBottom& roofsBottom) {
    // Plans keep clear of roofs by a margin, which the rider's errors may use up.
    Terrain ceiling;
    if (roofs) ceiling = [&roofs](float at) { return roofs(at) - kRoofClearance; };
    CeilingBottom bottom;
    if (roofsBottom) bottom = [&roofsBottom](float x0, float x1) { return roofsBottom(x0, x1) - kRoofClearance; };
    // Where the ground ahead curves over: the bike leaves it where v² times the curvature beats
    // the part of gravity that holds it down.
    struct Sample {
        float slope;   // rad
        float holdV2;  // m²/s²: faster than the root of this, the bike flies from here
        float from;    // m, x where it leaves the ground
    };
    // Every half metre: a crest read at one phase only can pass for level ground.
    std::array<Sample, kScanSamples> ahead{};
    const int scan =
        static_cast<int>(std::min<float>(kScanSamples - 1, std::max(kLipScanMin, speed * kLipScanSeconds) / kScanStep));
    RecentReads ground(terrain);
    // A slope read at at + 1 is read again two metres on, at (at + 2) - 1: most often the same bits.
    HeightCacheOf<4> slopes;
    auto slopeAt = [&](float at) { return slopes.Get(at, [&](float v) { return SlopeOf(ground, v); }); };
    auto edgeBetween = [&](float a, float b) {
        const float ha = ground(a), hb = ground(b);
        return !std::isnan(ha) && (std::isnan(hb) || FallsLikeEdge(hb - ha, b - a));
    };
    for (int d = 1; d <= scan; ++d) {
        const float at = x + static_cast<float>(d) * kScanStep;
        const float here = ground(at), back = ground(at - 1);
        // The way the bike is going here: the ground it has just ridden.
        const float slope = std::isnan(back) || std::isnan(here) ? 0 : SlopeOver(here - back, 1);
        // Down a wall's face or over water nobody rides.
        if (std::isnan(here) || edgeBetween(at - 1, at)) {
            ahead[d] = {slope, INFINITY, at};
            continue;
        }
        // An edge (a wall down, or the ground stopping): it leaves the ground at its lip at any
        // speed, along the ground just before it.
        if (edgeBetween(at, at + 1)) {
            float lip = at;
            while (lip < at + 1 && !edgeBetween(lip, lip + kLipStep)) lip += kLipStep;
            const float lipSlope = SlopeOver(ground(lip) - ground(lip - 1), 1);
            ahead[d] = {std::isnan(lipSlope) ? slope : lipSlope, 0, lip};
            continue;
        }
        const float bend = (slopeAt(at - 1) - slopeAt(at + 1)) / engine::kRadToDeg;
        const float curvature = bend * std::cos(slope) / 2;  // rad per metre along the ground
        ahead[d] = {slope, curvature > 0 ? kGravity * std::cos(slope) / curvature : INFINITY, at};
    }
    // Whether a launch at v lands well, and where it leaves the ground (0: it does not); `roof`
    // tells a flight that meets a ceiling.
    bool roof = false;
    auto tryLaunch = [&](float v, int& takeoff) {
        // The first place the bike leaves the ground for a real flight: where the ground still
        // rises under the launch it stays on it.
        takeoff = 0;
        roof = false;
        for (int d = 1; d <= scan; ++d) {
            if (v * v <= ahead[d].holdV2) continue;
            const float at = ahead[d].from;
            const Vec2 from{at, terrain(at) + kWheelDrop};
            const Vec2 launch = Vec2{std::cos(ahead[d].slope), std::sin(ahead[d].slope)} * v;
            const Landing landing = ForecastLanding(from, launch, terrain, ceiling, top, bottom);
            if (landing.found && !landing.ceiling && landing.time < kShortHop) continue;
            takeoff = d;
            if (ceiling) {
                // The suspension gives back on the way off, so the bike may leave steeper than the
                // ground: under a roof, that flight must clear it too.
                const float popped = ahead[d].slope + kLaunchPop / engine::kRadToDeg;
                roof = landing.ceiling || ForecastLanding(from, Vec2{std::cos(popped), std::sin(popped)} * v, terrain,
                                                          ceiling, top, bottom)
                                              .ceiling;
                if (roof) return false;
            }
            return LandingIsGood(landing, launch, terrain);
        }
        return true;
    };
    // Should no speed land well, the fastest that keeps clear of the roof is the least bad.
    std::optional<SpeedRange> underRoof;
    // How fast it may be now to get down to v at a takeoff there.
    auto mostNow = [&](float v, int takeoff) {
        return std::sqrt(v * v + 2 * kBrakeDecel * std::max(0.0f, ahead[takeoff].from - x - 1));
    };
    int fasterTakeoff = 0;  // where the last speed too fast left the ground
    for (float v = std::min(speed, kTopSpeed); v >= kSlowestLaunch; v -= kSpeedStep) {
        int takeoff = 0;
        if (!tryLaunch(v, takeoff)) {
            if (ceiling && !roof && !underRoof) underRoof = SpeedRange{mostNow(v, takeoff), 0};
            fasterTakeoff = takeoff;
            continue;
        }
        // Slow enough to stay on the ground: any speed will do, or this one where faster flew badly.
        if (!takeoff)
            return fasterTakeoff ? SpeedRange{mostNow(v, fasterTakeoff), 0} : SpeedRange{std::max(speed, kTopSpeed), 0};
        SpeedRange range{mostNow(v, takeoff), v};
        // How slow it may get before it falls short: braking stops there.
        for (float slower = v - kSpeedStep; slower >= kSlowestLaunch; slower -= kSpeedStep) {
            int at = 0;
            if (!tryLaunch(slower, at)) break;
            range.least = slower;
        }
        return range;
    }
    return underRoof.value_or(SpeedRange{kTopSpeed, 0});
}

RidingControls AutopilotBrain::Decide(const AutopilotSense& sense, const Terrain& terrain, float dt) {
    RidingControls out;
    if (sense.inLoop) {
        // The loop turns the bike; any rotation would only pull the wheels off its wall.
        flipping_ = false;
        out.throttle = true;
        wasInAir_ = false;
        return out;
    }
    const bool onGround = sense.frontOnGround || sense.backOnGround;
    out = onGround ? OnGround(sense, terrain, dt) : InAir(sense, terrain, dt);
    // Lifting the nose in the air, once it has dipped however little below where it left, counts
    // as a back flip and pays a boost on landing, which must not carry the bike into a roof; a
    // touch of the other rotation during the flight makes it no flip. So near a roof every flight
    // begins with that touch.
    const bool flying = !sense.frontOnGround && !sense.backOnGround;
    if (!flying) {
        touchedThisFlight_ = false;
    } else if (!touchedThisFlight_ && RoofAhead(sense.position.x)) {
        touchedThisFlight_ = true;
        out.rotateCW = true;
        out.rotateCCW = false;
    }
    wasInAir_ = !onGround;
    lastPitch_ = sense.pitch;
    return out;
}

RidingControls AutopilotBrain::OnGround(const AutopilotSense& sense, const Terrain& terrain, float dt) {
    RidingControls out;
    if (flipping_) {
        flipping_ = false;
        ++flipsDone_;
    }
    const float speed = sense.velocity.Length();
    // Slopes d whole metres ahead, each worked out once a think: the loops below read the same places.
    RecentReads ground(terrain);
    std::array<float, kSlopesKept> slopes{};
    std::array<bool, kSlopesKept> sloped{};
    auto slopeAhead = [&](float d) {
        const auto i = static_cast<std::size_t>(d);
        if (i >= kSlopesKept) return SlopeOf(ground, sense.position.x + d);
        if (!sloped[i]) {
            slopes[i] = SlopeOf(ground, sense.position.x + d);
            sloped[i] = true;
        }
        return slopes[i];
    };
    const float groundSlope = slopeAhead(0);
    const float lean = WrapSigned(sense.pitch - groundSlope);

    // Stuck against something: roll back a little and come again with the nose up.
    if (rockBackFor_ > 0) {
        rockBackFor_ -= dt;
        out.rotateCCW = true;
        return out;
    }
    stuckFor_ = speed < kStuckSpeed ? stuckFor_ + dt : 0;
    if (stuckFor_ > kStuckSeconds) {
        stuckFor_ = 0;
        rockBackFor_ = kRockBackSeconds;
    }

    out.throttle = true;
    if (lean > kWheelieLimit) {
        out.rotateCW = true;
        if (lean > kWheelieCutThrottle) out.throttle = false;
    } else if (lean < kStoppieLimit) {
        out.rotateCCW = true;
    }

    planAge_ += dt;
    if (planAge_ >= planInterval_) {
        planAge_ = 0;
        plan_ = SafeSpeed(sense.position.x, speed, terrain, ceiling_, top_, bottom_);
    }
    // Rocks ahead: slow enough that they do not throw the bike about.
    const float most = RoughAhead(sense.position.x, speed, ground) ? std::min(plan_.most, kRoughSpeed) : plan_.most;
    // A boost holds the throttle open; only a roof ahead is worth braking against it.
    if (speed > most && (!sense.nitroActive || RoofAhead(sense.position.x))) {
        out.throttle = false;
        // Not up a kicker, nor just before one: locked wheels on a ramp stop the bike dead, short
        // of any landing.
        bool rampAhead = false;
        for (float d = 0; d <= std::max(1.0f, speed * kNoBrakeBeforeRampSeconds) && !rampAhead; d += 1)
            rampAhead = slopeAhead(d) >= kNoBrakeUpSlope;
        if (speed > most + kCoastMargin && speed > plan_.least + kCoastMargin && sense.frontOnGround &&
            sense.backOnGround && !rampAhead) {
            out.brake = true;
        }
    }

    // The steepest descent within the stretch the bike covers soon.
    const float ahead = std::max(kLookAheadMin, std::max(0.0f, sense.velocity.x) * kLookAheadSeconds);
    float steepest = 0;
    for (float d = 0; d <= ahead; d += 1) {
        const float slope = slopeAhead(d);
        if (slope < kEdgeSlope) break;  // an edge: the bike flies from here, it does not ride down
        steepest = std::min(steepest, slope);
    }
    if (steepest < kSteepDescent && !sense.nitroActive) {
        if (speed > kDescentEaseSpeed) out.throttle = false;
        if (speed > kDescentBrakeSpeed && sense.frontOnGround && sense.backOnGround && lean > kStoppieLimit / 2) {
            out.brake = true;
        }
    }

    // A boost pays off where the bike is slow and the ground ahead is even for a while.
    if (!nitroUsed_ && !sense.nitroActive && speed < kNitroMaxSpeed && sense.frontOnGround && sense.backOnGround &&
        std::fabs(lean) < 10) {
        bool even = true;
        for (float d = 0; d <= kNitroClearAhead && even; d += 1) {
            const float s = slopeAhead(d);
            even = s >= kNitroSlopeMin && s <= kNitroSlopeMax && !std::isnan(ground(sense.position.x + d));
        }
        // A boost holds the throttle on for seconds: nothing ahead may need a slower bike, and no
        // roof for as long as it takes to get down from the top speed again.
        if (even && !RoofAhead(sense.position.x) &&
            SafeSpeed(sense.position.x, kTopSpeed, terrain, ceiling_, top_, bottom_).most >= kTopSpeed) {
            out.nitro = true;
            nitroUsed_ = true;
        }
    }
    return out;
}

bool AutopilotBrain::RoofAhead(float x) const {
    if (bottom_ && std::isnan(bottom_(x - kClearSpan, x + kNitroClearOfRoofs + kClearSpan))) return false;
    for (float d = 0; ceiling_ && d <= kNitroClearOfRoofs; d += 2) {
        if (!std::isnan(ceiling_(x + d))) return true;
    }
    return false;
}

void AutopilotBrain::Level(const AutopilotSense& sense, float targetPitch, RidingControls& out) const {
    const float predicted = sense.pitch + sense.angularVelocity * kAirLead;
    const float error = WrapSigned(targetPitch - predicted);
    if (error > kAirDeadband) {
        out.rotateCCW = true;
    } else if (error < -kAirDeadband) {
        out.rotateCW = true;
    }
}

RidingControls AutopilotBrain::InAir(const AutopilotSense& sense, const Terrain& terrain, float /*dt*/) {
    RidingControls out;
    out.throttle = true;  // the wheel keeps its spin for the landing
    const Landing landing = ForecastLanding(sense.position, sense.velocity, terrain, ceiling_, top_, bottom_);
    // Walls are for flying over, not for lining up with.
    const float slope =
        landing.found && !landing.ceiling && std::fabs(landing.slope) <= kLandingMaxSlope ? landing.slope : 0;
    const float target = slope + kLandingNoseUp;

    if (!wasInAir_) {
        // A flip's landing pays a boost, which must not carry the bike into a roof.
        flipping_ = landing.found && landing.time > kFlipMinAirTime && !RoofAhead(landing.x);
        flipTurned_ = 0;
    } else if (flipping_) {
        flipTurned_ += WrapSigned(sense.pitch - lastPitch_);
    }
    if (flipping_) {
        // A back flip turns nose up all the way round, then hands over to levelling for the landing.
        const float startPitch = sense.pitch - flipTurned_;
        const float toTurn = 360.0f + WrapSigned(target - startPitch);
        if (flipTurned_ < toTurn - kFlipStopShort && flipTurned_ > -kFlipStopShort) {
            out.rotateCCW = true;
            return out;
        }
    }
    Level(sense, target, out);
    return out;
}

}  // namespace game
