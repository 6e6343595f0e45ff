/*
 * Turns the placed objects of a level file into working track markers. Each kind has a settings
 * reader and a builder, and registration hands over both, with a whole-level check for kinds that
 * name other things in the level. The same reader serves the settings check and the builder, so
 * the two apply the same defaults and ranges. Builders add the component and fill in its fields;
 * some also shape the trigger or hang a picture under the object, while other components shape
 * their trigger themselves.
 */
#include "game/track/markers/TrackObjectKinds.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/LevelArt.h"
#include "game/art/TrackMarkerArt.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelGround.h"
#include "game/track/hazards/CheckPoint.h"
#include "game/track/markers/ChangePoint.h"
#include "game/track/markers/ChangePointTwo.h"
#include "game/track/markers/CheckPointTest.h"
#include "game/track/markers/Finish.h"
#include "game/track/markers/PassedPoint.h"
#include "game/track/markers/RevivePoint.h"
#include "game/track/markers/TrackTriggerBox.h"
#include "game/track/markers/revivePointOfSpecialPos.h"

namespace game {

namespace {

// The kinds with a standing trigger all read their height here, so they share one default and one
// range.
float ReadHeight(const SettingsReader& settings) {
    return settings.Float("height", kTrackTriggerHeightDefault, kTrackTriggerHeightMin, kTrackTriggerHeightMax);
}

int ReadYSize(const SettingsReader& settings) {
    return settings.Int("ySize", kYSizeTriggerDefault, 1, kSpecialReviveYSizeMax);
}

// A missing key reads as the empty string, so a group left out and one given as \"\" are reported
// alike. Whether the group exists is a question for CheckGroup, which needs the whole level.
std::string ReadGroup(const SettingsReader& settings, std::string_view key) {
    std::string group = settings.Text(key, "");
    if (group.empty()) settings.Fail(key, "missing; names a ground group of the level");
    return group;
}

void CheckGroup(const SettingsReader& settings, const LevelData& level, std::string_view key,
                const std::string& group) {
    if (!HasGroundGroup(level, group))
        settings.Fail(key, "no ground chain of this level has the group '" + group + "'");
}

// The finish gantry is wider than its trigger, so the rider is seen to ride through it.
constexpr float kFinishArtSpan = 4;  // m between the posts

// Markers stand behind the riders, their feet in the ground.
void AddMarkerArt(engine::GameObject& owner, const std::shared_ptr<const engine::Mesh>& mesh) {
    // The picture is a child of the marker, so it moves with it and the marker's own object keeps
    // just the game logic.
    engine::GameObject& art = engine::GameObject::Create("Art", &owner.transform());
    auto& renderer = art.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.sortingOrder = LevelArt::kBehindGroundOrder;
}

// Both meshes are built on the first call, whichever flag is asked for, and then shared by every
// later flag. Being static, they outlive the call, so returning a reference is valid.
const std::shared_ptr<const engine::Mesh>& FlagMesh(TrackMarkerArt::Flag flag) {
    static const auto revive =
        std::make_shared<const engine::Mesh>(TrackMarkerArt::BuildFlag(TrackMarkerArt::Flag::Revive));
    static const auto check =
        std::make_shared<const engine::Mesh>(TrackMarkerArt::BuildFlag(TrackMarkerArt::Flag::CheckPoint));
    return flag == TrackMarkerArt::Flag::Revive ? revive : check;
}

// The width is the same for all markers built through here; only the height comes from the level.
void StandingTrigger(engine::GameObject& object, float height) {
    ShapeStandingTrigger(object, {kTrackTriggerWidth, height});
}

// A ground group of the level the object is built in; the level check has made sure it exists.
engine::Handle<engine::GameObject> Group(engine::GameObject& object, const std::string& group) {
    // The object's parent is taken as the level, so the object must already be placed under it. On
    // failure the handle is empty, and the change points test their handles before switching
    // colliders.
    engine::Transform* level = object.transform().parent();
    engine::GameObject* holder = level ? FindGroundGroup(level->gameObject(), group) : nullptr;
    if (!holder) engine::Log::Error(engine::Log::Cat(object.name(), ": no ground group '", group, "' in the level"));
    return holder;
}

void BuildFinish(engine::GameObject& object, const PlacedObject& placed) {
    // Other parts of the game find the finish line by this name.
    object.SetName(std::string(Finish::kObjectName));
    // Finish shapes its own trigger in Awake from a const height, so the height has to go in
    // through the constructor and no StandingTrigger call is needed.
    object.AddComponent<Finish>(ReadFinishSettings(SettingsReader(placed)).height);
    static const auto gantry = std::make_shared<const engine::Mesh>(TrackMarkerArt::BuildFinish(kFinishArtSpan));
    AddMarkerArt(object, gantry);
}

void BuildRevivePoint(engine::GameObject& object, const PlacedObject& placed) {
    const RevivePointSettings settings = ReadRevivePointSettings(SettingsReader(placed));
    StandingTrigger(object, settings.height);
    object.AddComponent<RevivePoint>().isResetZero = settings.resetZero;
    // One that only clears the revive point is no place to come back to: no flag.
    if (!settings.resetZero) AddMarkerArt(object, FlagMesh(TrackMarkerArt::Flag::Revive));
}

void BuildCheckPointTest(engine::GameObject& object, const PlacedObject& placed) {
    CheckPointTestSettings settings = ReadCheckPointTestSettings(SettingsReader(placed));
    StandingTrigger(object, settings.height);
    auto& check = object.AddComponent<CheckPointTest>();
    check.isBack = settings.back;
    // Only the names are passed on. CheckPointTest looks the objects up in its Start, so a train
    // listed later in the level file can still be found.
    check.trainNames = std::move(settings.trains);
    AddMarkerArt(object, FlagMesh(TrackMarkerArt::Flag::CheckPoint));
}

void BuildSpecialRevive(engine::GameObject& object, const PlacedObject& placed) {
    const SpecialReviveSettings settings = ReadSpecialReviveSettings(SettingsReader(placed));
    engine::GameObject& marker = engine::GameObject::Create("RevivePoint", &object.transform());
    // The revive place is given in level coordinates, not as an offset: with the object at (100,
    // 5) and revive at (90, 8), the marker stands at (90, 8). The depth is the object's own, as
    // the setting keeps only x and y.
    marker.transform().SetPosition({settings.revive.x, settings.revive.y, object.transform().position().z});
    object.AddComponent<revivePointOfSpecialPos>().ySize = settings.ySize;
}

void BuildPassedPoint(engine::GameObject& object, const PlacedObject& placed) {
    // PassedPoint shapes its trigger from ySize in Start, so setting the field right after adding
    // the component is early enough.
    object.AddComponent<PassedPoint>().ySize = ReadPassedPointSettings(SettingsReader(placed)).ySize;
}

// The chase end uses the CheckPoint component; the checkpoint kind uses CheckPointTest. The two
// are easily mixed up.
void BuildChaseEnd(engine::GameObject& object, const PlacedObject& placed) {
    StandingTrigger(object, ReadChaseEndSettings(SettingsReader(placed)).height);
    object.AddComponent<CheckPoint>();
}

void BuildChangePoint(engine::GameObject& object, const PlacedObject& placed) {
    const ChangePointSettings settings = ReadChangePointSettings(SettingsReader(placed));
    StandingTrigger(object, settings.height);
    auto& change = object.AddComponent<ChangePoint>();
    // Both groups are resolved while building, unlike the checkpoint's trains, so the ground
    // groups must exist before this object is built.
    change.collider2DGeneratorHill = Group(object, settings.hill);
    change.collider2DGeneratorPo = Group(object, settings.po);
}

void BuildChangePointTwo(engine::GameObject& object, const PlacedObject& placed) {
    const ChangePointTwoSettings settings = ReadChangePointTwoSettings(SettingsReader(placed));
    StandingTrigger(object, settings.height);
    object.AddComponent<ChangePointTwo>().collider2DGeneratorHill = Group(object, settings.hill);
}

}  // namespace

FinishSettings ReadFinishSettings(const SettingsReader& settings) {
    FinishSettings out;
    out.height = ReadHeight(settings);
    return out;
}

RevivePointSettings ReadRevivePointSettings(const SettingsReader& settings) {
    RevivePointSettings out;
    out.resetZero = settings.Bool("resetZero", false);
    out.height = ReadHeight(settings);
    return out;
}

CheckPointTestSettings ReadCheckPointTestSettings(const SettingsReader& settings) {
    CheckPointTestSettings out;
    out.back = settings.Bool("back", false);
    out.height = ReadHeight(settings);
    // The names are taken as they are; the level check in RegisterTrackObjectKinds compares them
    // with the placed objects.
    out.trains = settings.Names("trains");
    return out;
}

SpecialReviveSettings ReadSpecialReviveSettings(const SettingsReader& settings) {
    SpecialReviveSettings out;
    out.ySize = ReadYSize(settings);
    // Unlike ySize, the point is read without a default.
    out.revive = settings.Point("revive").xy();
    return out;
}

PassedPointSettings ReadPassedPointSettings(const SettingsReader& settings) {
    PassedPointSettings out;
    out.ySize = ReadYSize(settings);
    return out;
}

ChaseEndSettings ReadChaseEndSettings(const SettingsReader& settings) {
    ChaseEndSettings out;
    out.height = ReadHeight(settings);
    return out;
}

ChangePointSettings ReadChangePointSettings(const SettingsReader& settings) {
    ChangePointSettings out;
    out.hill = ReadGroup(settings, "hill");
    out.po = ReadGroup(settings, "po");
    out.height = ReadHeight(settings);
    return out;
}

ChangePointTwoSettings ReadChangePointTwoSettings(const SettingsReader& settings) {
    ChangePointTwoSettings out;
    out.hill = ReadGroup(settings, "hill");
    out.height = ReadHeight(settings);
    return out;
}

// For each kind the first callback runs the reader just for the errors it reports and drops the
// result; the builder reads the settings again. A new setting therefore belongs in the reader,
// where both will see it. Kinds that refer to trains or ground groups add a last callback, which
// gets the whole level.
void RegisterTrackObjectKinds(LevelObjectKinds& kinds) {
    kinds.Register(
        std::string(kFinishKind), [](const SettingsReader& s) { ReadFinishSettings(s); }, BuildFinish);
    kinds.Register(
        std::string(kRevivePointKind), [](const SettingsReader& s) { ReadRevivePointSettings(s); }, BuildRevivePoint);
    kinds.Register(
        std::string(kCheckPointKind), [](const SettingsReader& s) { ReadCheckPointTestSettings(s); },
        BuildCheckPointTest,
        [](const SettingsReader& s, const LevelData& level) {
            const std::vector<std::string> trains = ReadCheckPointTestSettings(s).trains;
            // The index goes into the error's place: if the second of three trains is unknown, the
            // place ends in \"/1\". The throw ends the check at the first unknown name.
            for (std::size_t i = 0; i < trains.size(); ++i) {
                if (!FindPlacedObject(level, trains[i])) {
                    throw SettingsError(s.PlaceOf("trains") + "/" + std::to_string(i),
                                        "no object of this level is named '" + trains[i] + "'");
                }
            }
        });
    kinds.Register(
        std::string(kSpecialReviveKind), [](const SettingsReader& s) { ReadSpecialReviveSettings(s); },
        BuildSpecialRevive);
    kinds.Register(
        std::string(kPassedPointKind), [](const SettingsReader& s) { ReadPassedPointSettings(s); }, BuildPassedPoint);
    kinds.Register(
        std::string(kChaseEndKind), [](const SettingsReader& s) { ReadChaseEndSettings(s); }, BuildChaseEnd);
    kinds.Register(
        std::string(kChangePointKind), [](const SettingsReader& s) { ReadChangePointSettings(s); }, BuildChangePoint,
        [](const SettingsReader& s, const LevelData& level) {
            // Both groups are checked against the level's ground chains here, which is what Group
            // relies on when the object is built.
            ChangePointSettings settings = ReadChangePointSettings(s);
            CheckGroup(s, level, "hill", settings.hill);
            CheckGroup(s, level, "po", settings.po);
        });
    kinds.Register(
        std::string(kChangePointTwoKind), [](const SettingsReader& s) { ReadChangePointTwoSettings(s); },
        BuildChangePointTwo,
        [](const SettingsReader& s, const LevelData& level) {
            CheckGroup(s, level, "hill", ReadChangePointTwoSettings(s).hill);
        });
}

}  // namespace game
