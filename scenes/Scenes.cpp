#include "scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Layers.h"
#include "game/art/LevelArt.h"
#include "game/audio/MusicManager.h"
#include "game/battle/AIMatchDifficultyMgr.h"
#include "game/battle/BattleContainer.h"
#include "game/battle/BattleHudLayout.h"
#include "game/battle/BattleScreensLayout.h"
#include "game/battle/ChallengeMsg.h"
#include "game/battle/MatchPanel.h"
#include "game/battle/RandomNameManager.h"
#include "game/controls/Camera2DNew.h"
#include "game/controls/ControlsObjectKinds.h"
#include "game/controls/InputPanelLayout.h"
#include "game/flow/FlowScreensLayout.h"
#include "game/flow/UIManager.h"
#include "game/frontend/FireworksMgr.h"
#include "game/frontend/FrontEndLayout.h"
#include "game/frontend/NewMainPanel.h"
#include "game/frontend/TrySkinPanel.h"
#include "game/frontend/UI_CoinTween_Ctrl.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTemplates.h"
#include "game/state/GameRoot.h"
#include "game/state/GameSettings.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/MainRoot.h"
#include "game/track/hazards/WarnSighAni.h"
#include "game/vehicle/BikeConfig.h"
#include "game/vehicle/RiderLookup.h"
#include "game/vehicle/RiderUnitTemplates.h"
#include "services/QmUtils.h"
#include "services/QmViewTemplates.h"
#include "services/core/QmLanguage.h"

using engine::GameObject;
using engine::Resources;

namespace scenes {
namespace {

constexpr engine::Vec3 kRideCameraOffset{2.4f, -1.1f, -5};  // m from the rider's torso
constexpr engine::Vec2 kRideCameraSpeedZoom{0.3f, 3};       // m up and back per unit of speed
constexpr float kRideCameraClearLine = 0.36f;               // share of the screen's height

void RegisterSkies() {
    Resources::RegisterSky(
        {"SkyBox/SkyBox1", {0.36f, 0.62f, 0.93f, 1}, {0.80f, 0.91f, 1.00f, 1}, {0.42f, 0.60f, 0.52f, 1}});
    Resources::RegisterSky(
        {"SkyBox/SkyBox2", {0.95f, 0.52f, 0.33f, 1}, {1.00f, 0.86f, 0.62f, 1}, {0.52f, 0.34f, 0.38f, 1}});
    Resources::RegisterSky(
        {"SkyBox/SkyBox3", {0.28f, 0.24f, 0.52f, 1}, {0.86f, 0.56f, 0.66f, 1}, {0.30f, 0.25f, 0.40f, 1}});
    Resources::RegisterSky(
        {"SkyBox/SkyBox4", {0.18f, 0.48f, 0.84f, 1}, {0.62f, 0.86f, 0.96f, 1}, {0.33f, 0.54f, 0.44f, 1}});
    // Warm skies over the desert, the far layer the red of its rock.
    Resources::RegisterSky(
        {"SkyBox/Sand/SkyBox1", {0.98f, 0.70f, 0.38f, 1}, {1.00f, 0.90f, 0.66f, 1}, {0.72f, 0.40f, 0.26f, 1}});
    Resources::RegisterSky(
        {"SkyBox/Sand/SkyBox2", {0.92f, 0.50f, 0.30f, 1}, {1.00f, 0.80f, 0.55f, 1}, {0.58f, 0.30f, 0.24f, 1}});
    Resources::RegisterSky(
        {"SkyBox/Sand/SkyBox3", {0.80f, 0.56f, 0.62f, 1}, {1.00f, 0.84f, 0.64f, 1}, {0.62f, 0.36f, 0.30f, 1}});
    Resources::RegisterSky(
        {"SkyBox/Sand/SkyBox4", {0.55f, 0.66f, 0.86f, 1}, {1.00f, 0.88f, 0.68f, 1}, {0.74f, 0.46f, 0.30f, 1}});
    // Cold skies over the snow, the far layer the grey-blue of its rock.
    Resources::RegisterSky(
        {"SkyBox/Snow/SkyBox1", {0.46f, 0.66f, 0.90f, 1}, {0.86f, 0.93f, 0.98f, 1}, {0.52f, 0.60f, 0.72f, 1}});
    Resources::RegisterSky(
        {"SkyBox/Snow/SkyBox2", {0.62f, 0.70f, 0.80f, 1}, {0.90f, 0.93f, 0.96f, 1}, {0.56f, 0.62f, 0.70f, 1}});
    Resources::RegisterSky(
        {"SkyBox/Snow/SkyBox3", {0.30f, 0.40f, 0.66f, 1}, {0.74f, 0.86f, 0.96f, 1}, {0.40f, 0.48f, 0.62f, 1}});
    Resources::RegisterSky(
        {"SkyBox/Snow/SkyBox4", {0.52f, 0.50f, 0.76f, 1}, {0.86f, 0.88f, 0.98f, 1}, {0.48f, 0.50f, 0.66f, 1}});
}

// The start-up scene: the game state and the other survivors come first, before anything reads them.
void BuildStartup() {
    const game::GameSettings& settings = game::GameSettings::Current();
    GameObject& state = GameObject::Create("GlobalValuesManager");
    auto& values = state.AddComponent<game::GlobalValuesManager>();
    values.MaxLevel = settings.maxLevel;
    values.IsEnglish = settings.isEnglish;
    values.isTest = settings.testMode;
    values.isTestAi = settings.testAi;
    services::QmLanguage::english = settings.isEnglish;
    GameObject::Create("MusicManager").AddComponent<game::MusicManager>().findPlayerBike =
        game::riders::PlayerBikeMotor;
    // The services layer starts itself when created (configuration, ad manager, platform tool).
    services::QmViewTemplates::Assign(GameObject::Create("QmUtils").AddComponent<services::QmUtils>());
    GameObject::Create("GameManager").AddComponent<game::GameManager>();
    GameObject::Create("AIMatchDifficultyMgr").AddComponent<game::AIMatchDifficultyMgr>();
    GameObject::Create("RandomNameManager").AddComponent<game::RandomNameManager>();
}

void BuildFrontEnd() { GameObject::Create("MainRoot").AddComponent<game::MainRoot>(); }

void BuildRide() {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.transform().SetPosition({0, 1, -10});
    auto& follow = camera.AddComponent<game::Camera2DNew>();
    follow.SetCameraToMove(&camera);
    // The rider a little left of the middle with the ground ahead in view, and the bike and the
    // ground it meets next above the buttons along the bottom, on wide and on 4:3 screens.
    follow.Offset = kRideCameraOffset;
    follow.SpeedZoomOffset = kRideCameraSpeedZoom;
    follow.ClearLine = kRideCameraClearLine;
    // The nitro wind (Camera2DNew::FindNitroWind): child 0 in battles, child 1 in normal rides.
    for (const char* wind : {"BattleWind", "Wind"}) GameObject::Create(wind, &camera.transform()).SetActive(false);
    game::AttachRideArt(camera, !game::GlobalValuesManager::isBattle);
    // Before the ride start: its components come first in every frame, ahead of the rider they drive.
    GameObject& canvas = game::BuildRideCanvas();
    if (engine::Transform* panel = canvas.transform().Find("InputPanel")) game::BuildWarnSign(*panel, camera);
    game::BuildFlowScreens(canvas, {.homeButtons = true});
    if (auto* flow = canvas.GetComponent<game::UIManager>())
        flow->TrySkinPanel = &game::BuildTrySkinScreen(canvas.transform()).gameObject();
    game::BuildBattleScreens(canvas);
    if (game::GlobalValuesManager::isBattle) game::BuildBattleHud(canvas);
    GameObject::Create("GameRoot").AddComponent<game::GameRoot>();
}

// The front end's screens, and battle mode's intro and lock screen for its battle button.
void BuildHomePage(GameObject& root) {
    game::NewMainPanel& menu = game::BuildFrontEndScreens(root.transform());
    engine::Transform* canvas = menu.transform().parent();
    game::MatchPanel& match = game::BuildMatchScreen(*canvas);
    menu.matchPanel = &match.gameObject();
    menu.AIUnlockPanel = &game::BuildBattleUnlockScreen(*canvas, match.gameObject());
    menu.ChallengeMsg = &game::BuildMenuInvitation(*canvas, [self = engine::Handle<game::NewMainPanel>(&menu)] {
                             if (self) self->JustShowMatchPanel();
                         }).gameObject();
    // The pop-ups stay over every screen.
    for (const char* popUp : {"watchVideoSuccessMsg", "watchVideoFailMsg"})
        if (engine::Transform* message = canvas->Find(popUp)) message->SetAsLastSibling();
}

}  // namespace

void RegisterContent(const std::filesystem::path& dataRoot) {
    Resources::SetDataRoot(dataRoot);
    game::NameLayers();
    RegisterSkies();

    game::LevelObjectKinds& kinds = game::LevelObjectKinds::Game();
    game::RegisterGameObjectKinds(kinds);
    int levels = game::RegisterLevelTemplates(dataRoot / "levels", kinds);
    engine::Log::Info(engine::Log::Cat("levels: ", levels, " found in ", (dataRoot / "levels").string(),
                                       "; each is read when first asked for"));

    // Containers a ride is built in: the level (and in battles the riders) go inside.
    Resources::RegisterTemplate("Prefabs/LevelRoot", [](GameObject&) {});
    Resources::RegisterTemplate("MainNew/HomePage", [](GameObject& root) { BuildHomePage(root); });
    auto tuning = game::LoadBikeConfig(dataRoot / "bikes.json");
    game::RegisterRiderUnitTemplates(tuning);
    game::RegisterBattleContainer(tuning);
    game::RegisterShieldTemplate();
    game::FireworksMgr::RegisterEffectTemplate();
    game::UI_CoinTween_Ctrl::RegisterTemplate();
    game::frontend_layout::RegisterPrizeWheelTemplate();
    services::QmViewTemplates::Register();

    Resources::RegisterScene(kStartupScene, BuildStartup);
    Resources::RegisterScene(kFrontEndScene, BuildFrontEnd);
    Resources::RegisterScene(kRideScene, BuildRide);
}

}  // namespace scenes
