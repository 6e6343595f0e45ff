#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "game/controls/RidingControls.h"

namespace game {

// What the autopilot knows about its bike in one frame. Angles are degrees counter-clockwise
// (nose up positive for a bike facing +x), angular speeds deg/s.
struct AutopilotSense {
    engine::Vec2 position;  // the frame body, m
    engine::Vec2 velocity;  // m/s
    float pitch = 0;        // -180..180
    float angularVelocity = 0;
    bool frontOnGround = false;
    bool backOnGround = false;
    bool nitroActive = false;
    bool inLoop = false;  // inside a loop-the-loop: hold on and let the track turn the bike
};

// The riding decisions, apart from the scene so they can be tried on made-up situations. The
// terrain is the height at an x of ground the bike can use (NaN where there is none, or only
// water); the ceiling, where there is one, the height of the underside of what hangs over that
// ground (a tunnel's roof, an overhang: NaN where the sky is open). Keeps a little state between
// frames: whether the bike is stuck, a flip in progress, whether the nitro was used.
class AutopilotBrain {
public:
    using Terrain = std::function<float(float x)>;
    // A height the terrain stays at or below from x0 to x1 (x0 <= x1), NaN where it has none: lets
    // a forecast skip reading the ground under a flight that is plainly above it.
    using TerrainTop = std::function<float(float x0, float x1)>;
    // A height the ceiling stays at or above from x0 to x1 (x0 <= x1), NaN where the sky is open
    // all the way: lets a forecast skip reading the ceiling over a flight that stays below it.
    using CeilingBottom = std::function<float(float x0, float x1)>;

    // Tuning, with units.
    static constexpr float kGravity = 9.81f;          // m/s², for the landing forecast
    static constexpr float kWheelDrop = 1.0f;         // m from the frame centre to the tyres' bottom
    static constexpr float kLaunchPop = 6;            // deg a bike leaves a lip steeper than the ground
    static constexpr float kRoofClearance = 0.6f;     // m more between the head and a roof when planning
    static constexpr float kHeadRoom = 1.4f;          // m from the frame centre over the rider's head, and a margin
    static constexpr float kForecastStep = 0.02f;     // s
    static constexpr float kForecastHorizon = 5;      // s
    static constexpr float kLandingNoseUp = 4;        // deg above the landing slope
    static constexpr float kAirDeadband = 5;          // deg of pitch error left alone in the air
    static constexpr float kAirLead = 0.25f;          // s of rotation that carries on after a release
    static constexpr float kWheelieLimit = 22;        // deg above the ground before pushing the nose down
    static constexpr float kWheelieCutThrottle = 38;  // deg above the ground: off the throttle too
    static constexpr float kStoppieLimit = -20;       // deg below the ground before lifting the nose
    static constexpr float kSteepDescent = -28;       // deg of slope ahead that counts as steep
    static constexpr float kEdgeSlope = -60;          // deg: steeper ground ahead is an edge to fly off
    static constexpr float kDescentEaseSpeed = 20;    // m/s: above it, off the throttle on a steep descent
    static constexpr float kDescentBrakeSpeed = 27;   // m/s: above it, brake on a steep descent
    static constexpr float kLookAheadSeconds = 0.7f;  // s of travel the ground ahead is read for
    static constexpr float kLookAheadMin = 4;         // m
    static constexpr float kFlipMinAirTime = 3.3f;    // s of flight forecast before a back flip is tried
    static constexpr float kFlipStopShort = 70;       // deg before the full turn where the flip hands over
    // Speed for what lies ahead: the next place where the bike would leave the ground is tried at
    // a range of speeds, and the bike keeps below the fastest one that lands well.
    static constexpr float kPlanInterval = 0.1f;     // s between plans, unless set otherwise
    static constexpr float kLipScanSeconds = 2.0f;   // s of travel scanned for lips
    static constexpr float kLipScanMin = 25;         // m
    static constexpr float kScanStep = 0.5f;         // m between the points read ahead
    static constexpr int kScanSamples = 160;         // at most, 80 m
    static constexpr float kLipStep = 0.05f;         // m: how closely an edge's lip is found
    static constexpr float kTopSpeed = 35;           // m/s, the bike's cap
    static constexpr float kSpeedStep = 2.5f;        // m/s between the launch speeds tried
    static constexpr float kSlowestLaunch = 5;       // m/s
    static constexpr float kMaxImpactSpeed = 9;      // m/s into the ground that a landing takes
    static constexpr float kLandingMaxSlope = 50;    // deg: steeper ground is a wall, not a landing
    static constexpr float kWallAfterLanding = 8;    // m: a wall this close after a landing means a pit
    static constexpr float kShortHop = 0.15f;        // s: a flight this short is no flight
    static constexpr float kBrakeDecel = 3.5f;       // m/s² the plan counts on when slowing down
    static constexpr float kCoastMargin = 1.5f;      // m/s over the plan before braking
    static constexpr float kStuckSpeed = 0.6f;       // m/s
    static constexpr float kStuckSeconds = 1.2f;     // s below kStuckSpeed on the throttle
    static constexpr float kRockBackSeconds = 0.5f;  // s off the throttle to roll back
    static constexpr float kNitroMaxSpeed = 16;      // m/s: faster than this a boost adds little
    static constexpr float kNitroClearAhead = 45;    // m of even ground wanted ahead for a boost
    static constexpr float kNitroSlopeMin = -12;     // deg
    static constexpr float kNitroSlopeMax = 28;      // deg
    // Braking up a ramp (or just before one) locks the wheels and stops the bike dead: the plan
    // coasts there instead. A boost is not taken within a roof's reach.
    static constexpr float kNoBrakeUpSlope = 8;               // deg: steeper up, the plan coasts instead of braking
    static constexpr float kNoBrakeBeforeRampSeconds = 0.4f;  // s of travel before such a ramp, too
    static constexpr float kNitroClearOfRoofs = 260;          // m: the boost's run and the braking after it
    // Rough ground (rocks): this many kinks ahead slow the bike. A kink bends the ground more
    // than kRoughBend from the line through the heights kRoughStep either side (bends of the
    // smooth pieces stay well below it).
    static constexpr float kRoughStep = 0.5f;   // m
    static constexpr float kRoughBend = 0.08f;  // m
    static constexpr int kRoughKinks = 4;
    static constexpr float kRoughLookAheadSeconds = 1.2f;  // s of travel
    static constexpr float kRoughSpeed = 11;               // m/s

    // Forecast steps tried at once against the highest ground under them: longer runs clear less
    // often than they save.
    static constexpr int kClearSteps = 8;
    static constexpr int kClearStepsMost = 64;    // a run doubles each time it clears, up to this
    static constexpr float kClearMargin = 1e-3f;  // m per metre of height: room for rounding
    static constexpr float kClearSpan = 1;        // m added to each end of a stretch asked about: room for rounding
    // Slopes kept for one think, a metre apart from the bike on: the longest look ahead is a boost's.
    static constexpr std::size_t kSlopesKept = 64;

    RidingControls Decide(const AutopilotSense& sense, const Terrain& terrain, float dt);
    // What hangs over the ground; none until set.
    void SetCeiling(Terrain ceiling) { ceiling_ = std::move(ceiling); }
    // The bound of the terrain that Decide is given; none until set.
    void SetTerrainTop(TerrainTop top) { top_ = std::move(top); }
    // The bound of the ceiling; none until set.
    void SetCeilingBottom(CeilingBottom bottom) { bottom_ = std::move(bottom); }
    // s between speed plans: the plan is most of a decision's cost.
    void SetPlanInterval(float seconds) { planInterval_ = planAge_ = seconds; }

    // Exposed for tests and for the summary of a ride.
    struct Landing {
        bool found = false;
        float time = 0;        // s until the tyres meet the ground (or the head the ceiling)
        float x = 0;           // m
        float slope = 0;       // deg of the ground there
        bool ceiling = false;  // the rider's head meets a ceiling first
    };
    static Landing ForecastLanding(engine::Vec2 position, engine::Vec2 velocity, const Terrain& terrain,
                                   const Terrain& ceiling = {}, const TerrainTop& top = {},
                                   const CeilingBottom& bottom = {});
    // Whether a launch from `from` at this velocity comes down well (or does not leave the ground).
    static bool LandsWell(engine::Vec2 from, engine::Vec2 velocity, const Terrain& terrain, const Terrain& ceiling = {},
                          const TerrainTop& top = {}, const CeilingBottom& bottom = {});
    // How fast the bike may go at x to land well where it next leaves the ground: at most `most`
    // now (kTopSpeed when any speed will do), and at least `least` when it gets there (0: no limit).
    struct SpeedRange {
        float most = kTopSpeed;
        float least = 0;
    };
    static SpeedRange SafeSpeed(float x, float speed, const Terrain& terrain, const Terrain& ceiling = {},
                                const TerrainTop& top = {}, const CeilingBottom& bottom = {});
    // Slope in degrees of the ground at x, from heights a metre either side; 0 where unknown.
    static float SlopeAt(const Terrain& terrain, float x);
    // Whether ground rising `rise` over `run` metres falls steeper than kEdgeSlope, as atan2 tells it.
    static bool FallsLikeEdge(float rise, float run);

    bool flipping() const { return flipping_; }
    int flipsDone() const { return flipsDone_; }

private:
    RidingControls OnGround(const AutopilotSense& sense, const Terrain& terrain, float dt);
    RidingControls InAir(const AutopilotSense& sense, const Terrain& terrain, float dt);
    void Level(const AutopilotSense& sense, float targetPitch, RidingControls& out) const;
    // A roof within a boost's run (and the braking after it) from x on.
    bool RoofAhead(float x) const;
    // LandsWell's judgement of a flight of this velocity already forecast.
    static bool LandingIsGood(const Landing& landing, engine::Vec2 velocity, const Terrain& terrain);

    Terrain ceiling_;
    TerrainTop top_;
    CeilingBottom bottom_;
    bool wasInAir_ = false;
    bool touchedThisFlight_ = false;  // the nose-down rotation was touched since the wheels left
    float planInterval_ = kPlanInterval;
    float planAge_ = kPlanInterval;  // s since the speed plan was made
    SpeedRange plan_;
    bool flipping_ = false;
    float flipTurned_ = 0;  // deg turned since the flip began
    float lastPitch_ = 0;
    float stuckFor_ = 0;     // s
    float rockBackFor_ = 0;  // s left of rolling back
    bool nitroUsed_ = false;
    int flipsDone_ = 0;
};

}  // namespace game
