// The menu backdrop: the heroine shown behind the menus, made once the saved
// state is loaded (her weapon's arrival ends the hub's start-up wait), and the
// stagings that pose her and the main camera for each menu number in each
// orientation, with a ground effect at her feet.
#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "game/stage/MiniMapManeger.h"

// Shows the menu heroine and turns a menu number plus an orientation into a complete pose.
// Creation waits for the save to load, takes the armoured heroine from the equipment controller
// and stores her and her animator in the fields that the stagings read later. A number goes
// through kDispatch to a name, the name through kStagings to a row, and MenuBackStage applies that
// row to the camera, heroine, weapon, ground effect and mini map. The methods named after rows
// skip the number and reach the same MenuBackStage. Each object is looked up when it is needed, so
// a staging that comes before the heroine exists still moves the camera.
ENGINE_REGISTER(GameMaster) {
    r.Method("MenuBackHeroineVertical", &GameMaster::MenuBackHeroineVertical);
    r.Method("MenuBackHeroineHorizon", &GameMaster::MenuBackHeroineHorizon);
    r.Method("TowerModeMenuBackV", &GameMaster::TowerModeMenuBackV);
    r.Method("ArenaModeMenuBackV", &GameMaster::ArenaModeMenuBackV);
    r.Method("SettingModeMenuBackV", &GameMaster::SettingModeMenuBackV);
    r.Method("WorldSelectMenuBackV", &GameMaster::WorldSelectMenuBackV);
    r.Method("WorkshopArmorBackV", &GameMaster::WorkshopArmorBackV);
    r.Method("WorkshopSynthesisBackV", &GameMaster::WorkshopSynthesisBackV);
    r.Method("WorkshopSynthesisWeaponRegenerationBackV", &GameMaster::WorkshopSynthesisWeaponRegenerationBackV);
    r.Method("ResultAchievementMenuBackV", &GameMaster::ResultAchievementMenuBackV);
    r.Method("HomeMenuBackV", &GameMaster::HomeMenuBackV);
    r.Method("TowerModeMenuBackH", &GameMaster::TowerModeMenuBackH);
    r.Method("ArenaModeMenuBackH", &GameMaster::ArenaModeMenuBackH);
    r.Method("SettingModeMenuBackH", &GameMaster::SettingModeMenuBackH);
    r.Method("HomeMenuBackH", &GameMaster::HomeMenuBackH);
    r.Method("WorldSeleceMenuBackH", &GameMaster::WorldSeleceMenuBackH);
    r.Method("WorkshopArmorBackH", &GameMaster::WorkshopArmorBackH);
    r.Method("WorkshopSynthesisBackH", &GameMaster::WorkshopSynthesisBackH);
    r.Method("WorkshopSynthesisWeaponRegenerationBackH", &GameMaster::WorkshopSynthesisWeaponRegenerationBackH);
    r.Method("ResultAchievementMenuBackH", &GameMaster::ResultAchievementMenuBackH);
    r.Method("HeroineBackEffectSet", &GameMaster::HeroineBackEffectSet);
}

namespace {

using Staging = GameMaster::MenuBackStaging;
using Place = Staging::HeroinePlace;
using Pose = Staging::WeaponPose;

// Seconds, shared by the camera and heroine tweens so that both arrive together. The weapon does
// not use it; it takes its new pose at once.
constexpr float kStagingTime = 0.5f;

// Camera position, camera rotation (Euler degrees), animation, heroine, weapon, mini map.
constexpr std::array<Staging, 18> kStagings{{
    {"TowerModeMenuBackV", {-1.314f, 0.42f, 0.922f}, {-10.817f, 135.01f, 13.934f}, 21, Place::Lean, Pose::Hand, true},
    {"ArenaModeMenuBackV",
     {-0.885f, 1.376f, -0.187f},
     {12.924f, 70.344f, -31.005f},
     29,
     Place::Origin,
     Pose::Arena,
     false},
    {"SettingModeMenuBackV",
     {-0.1f, 1.475f, 1.531f},
     {14.12f, 177.491f, -43.162f},
     2,
     Place::Origin,
     Pose::Setting,
     false},
    {"WorldSelectMenuBackV",
     {-0.537f, 0.541f, 0.323f},
     {-23.389f, 130.952f, 15.455f},
     21,
     Place::Lean,
     Pose::Hand,
     true},
    {"WorkshopArmorBackV",
     {0.959f, 0.385f, 0.391f},
     {-19.897f, -115.11f, 35.815f},
     22,
     Place::Origin,
     Pose::Hand,
     false},
    {"WorkshopSynthesisBackV",
     {-0.901f, 1.724f, 0.621f},
     {60.428f, 107.17f, 3.96f},
     22,
     Place::Origin,
     Pose::Hand,
     false},
    {"WorkshopSynthesisWeaponRegenerationBackV",
     {-0.901f, 1.724f, 0.621f},
     {60.428f, 107.17f, 3.96f},
     22,
     Place::Origin,
     Pose::Hidden,
     false},
    {"ResultAchievementMenuBackV",
     {-0.7652f, 0.4596f, 0.8959f},
     {-10.409f, 144.755f, 6.815f},
     21,
     Place::Lean,
     Pose::Hand,
     true},
    {"HomeMenuBackV", {0, 0.97f, 2.09f}, {-5.779f, 170.471f, -101.7f}, 50, Place::Lean, Pose::Hand, true},
    {"TowerModeMenuBackH",
     {-0.171f, 0.512f, 1.297f},
     {3.024271f, 175.8844f, 52.40695f},
     22,
     Place::Origin,
     Pose::Hand,
     true},
    {"ArenaModeMenuBackH",
     {0.139f, 1.271f, 0.814f},
     {4.931752f, 162.1407f, -51.63f},
     29,
     Place::Origin,
     Pose::Arena,
     false},
    {"SettingModeMenuBackH",
     {-0.425f, 1.396f, 0.996f},
     {-4.158f, 166.181f, 482.256f},
     2,
     Place::Origin,
     Pose::Setting,
     false},
    {"HomeMenuBackH", {-0.73f, 1, 1.37f}, {0.207f, -224.817f, -77.151f}, 50, Place::Origin, Pose::Hand, false},
    {"WorldSeleceMenuBackH",
     {-0.111f, 1.121f, 0.453f},
     {3.024f, 175.884f, 52.40695f},
     22,
     Place::Origin,
     Pose::Hand,
     true},
    {"WorkshopArmorBackH",
     {-0.356f, 1.179f, 0.476f},
     {29.96f, 141.587f, 17.973f},
     22,
     Place::Origin,
     Pose::Hand,
     false},
    {"WorkshopSynthesisBackH",
     {-0.46f, 1.283f, 1.252f},
     {65.405f, 143.722f, 40.897f},
     22,
     Place::Origin,
     Pose::Hand,
     false},
    {"WorkshopSynthesisWeaponRegenerationBackH",
     {-0.46f, 1.283f, 1.252f},
     {65.405f, 143.722f, 40.897f},
     22,
     Place::Origin,
     Pose::Hidden,
     false},
    {"ResultAchievementMenuBackH",
     {-0.312f, 1.061f, 0.597f},
     {-1.214f, 167.855f, 30.961f},
     22,
     Place::Origin,
     Pose::Hand,
     true},
}};

// Per menu number, the portrait and the landscape staging; null where the number stages nothing
// (0 the title, 3 in play, 7 no screen).
struct Dispatch {
    // Row names rather than indices, so kStagings can be reordered freely. The price is that a
    // name without a matching row compiles and then stages nothing, so rename a row and its
    // entries here together.
    const char* portrait;
    const char* landscape;
};
// Named constants because many menu numbers share this staging; it differs from
// WorkshopSynthesisBackV only in hiding the weapon.
constexpr const char* kRegenV = "WorkshopSynthesisWeaponRegenerationBackV";
constexpr const char* kRegenH = "WorkshopSynthesisWeaponRegenerationBackH";
// The position in the array is the menu number, so a new entry goes at its own number and never in
// between, or every later menu takes its neighbour's pose. The two columns need not belong to the
// same set: number 6 uses SettingModeMenuBackV upright but HomeMenuBackH on its side.
constexpr std::array<Dispatch, GameMaster::kMenuBackLastNumber + 1> kDispatch{{
    {nullptr, nullptr},                                            // 0
    {"TowerModeMenuBackV", "TowerModeMenuBackH"},                  // 1 tower selection
    {"TowerModeMenuBackV", "TowerModeMenuBackH"},                  // 2 area selection
    {nullptr, nullptr},                                            // 3 in play
    {"ArenaModeMenuBackV", "ArenaModeMenuBackH"},                  // 4 arena selection
    {"SettingModeMenuBackV", "SettingModeMenuBackH"},              // 5 weapon workshop
    {"SettingModeMenuBackV", "HomeMenuBackH"},                     // 6 home
    {nullptr, nullptr},                                            // 7
    {"ArenaModeMenuBackV", "ArenaModeMenuBackH"},                  // 8 arena information
    {"WorldSelectMenuBackV", "WorldSeleceMenuBackH"},              // 9 world selection
    {"WorkshopArmorBackV", "WorkshopArmorBackH"},                  // 10 armour workshop
    {"WorkshopSynthesisBackV", "WorkshopSynthesisBackH"},          // 11 weapon synthesis
    {kRegenV, kRegenH},                                            // 12 weapon regeneration
    {kRegenV, kRegenH},                                            // 13 weapon crystallisation
    {kRegenV, kRegenH},                                            // 14 item menu
    {"WorkshopArmorBackV", "WorkshopArmorBackH"},                  // 15 synthesis hub
    {kRegenV, kRegenH},                                            // 16 armour regeneration
    {kRegenV, kRegenH},                                            // 17 armour crystallisation
    {kRegenV, kRegenH},                                            // 18 weapon add status
    {kRegenV, kRegenH},                                            // 19 add-status material
    {kRegenV, kRegenH},                                            // 20 armour add status
    {kRegenV, kRegenH},                                            // 21 settings
    {kRegenV, kRegenH},                                            // 22 settings page 2
    {"TowerModeMenuBackV", "TowerModeMenuBackH"},                  // 23 new achievements
    {"TowerModeMenuBackV", "TowerModeMenuBackH"},                  // 24 achievement records
    {"ResultAchievementMenuBackV", "ResultAchievementMenuBackH"},  // 25 results of the last play
    {kRegenV, kRegenH},                                            // 26 equipment level-up
    {kRegenV, kRegenH},                                            // 27 exchange
}};

// Where the heroine goes for Place::Lean; Place::Origin uses zero for both position and rotation.
// The rotation is in Euler degrees, so the y of 359.2787 is a turn of about -0.72.
const engine::Vector3 kLeanPosition{0.285f, -0.003f, -0.153f};
const engine::Vector3 kLeanRotation{10.70428f, 359.2787f, 8.909657f};

}  // namespace

// --- Creation ------------------------------------------------------------------------------------------

void GameMaster::HeroineMenuBackObjInstant() { StartRoutine(HeroineMenuBackObjInstantWait()); }

// Runs over several frames: find the two components, wait for the save, then take the heroine. The
// wait has to come before NowMenuBackArmorInit so that the armour is asked for only once the saved
// state is in place.
engine::Routine GameMaster::HeroineMenuBackObjInstantWait() {
    // Both components sit on the same object, so a single lookup serves both. If the object is
    // missing, both fields become null and the check below ends the routine.
    engine::GameObject* save = engine::Find("SaveManeger");
    equipItemControllScript = save ? save->GetComponent<EquipItemControll>() : nullptr;
    saveManegerScript = save ? save->GetComponent<SaveManeger>() : nullptr;
    // Checked before the wait, because without the save component the loop below would have no
    // flag to see and would go on frame after frame.
    if (!equipItemControllScript || !saveManegerScript) {
        engine::Log::Error(
            "GameMaster: the menu heroine needs the SaveManeger and EquipItemControll on \"SaveManeger\"");
        co_return;
    }
    while (!saveManegerScript || !saveManegerScript->loadCompleteFlag) co_await engine::NextFrame();
    // Checked a second time because frames may have passed since the first check and the
    // controller may have gone in the meantime.
    if (!equipItemControllScript) co_return;
    MenuBackHeroineTake(equipItemControllScript->NowMenuBackArmorInit());
}

// Makes the given object the current menu heroine. Null is accepted and clears both fields, after
// which the stagings skip her pose and animation. The previous heroine is only forgotten here, not
// destroyed.
void GameMaster::MenuBackHeroineTake(engine::GameObject* heroine) {
    HeroineMenuBackObj = heroine;
    // Searches the children too, since the animator may sit on the model below the root. If none
    // is found, stagings still move her but start no animation.
    animHeroineBack = heroine ? heroine->GetComponentInChildren<engine::Animator>() : nullptr;
    if (!heroine) return;
    // The weapon is set up through the heroine's own control component. Without it she still shows
    // and can be staged, so this logs an error and does not give up the heroine.
    if (auto* control = heroine->GetComponent<HeroineMenuBackControll>()) control->MenuBackPlayerWeaponObjectSetting();
    else engine::Log::Error("GameMaster: the menu heroine \"", heroine->name(), "\" has no HeroineMenuBackControll");
}

// --- Dispatch ----------------------------------------------------------------------------------------------

const GameMaster::MenuBackStaging* GameMaster::MenuBackStagingNamed(std::string_view name) {
    // A linear search through a short table, run once per menu change. The comparison is by text,
    // not by pointer, so a name from kDispatch or from the macro below matches although it is a
    // separate literal. The first match wins, so names must stay unique.
    for (const Staging& s : kStagings)
        if (name == s.name) return &s;
    // Callers treat null as "nothing to stage" and leave the scene as it was, without a log entry.
    return nullptr;
}

// For example, number 6 with portrait false gives "HomeMenuBackH" and then that row, while number
// 3 gives null because both its names are null.
const GameMaster::MenuBackStaging* GameMaster::MenuBackStagingFor(int number, bool portrait) {
    // The range test must come before the cast below: a negative number turned into size_t would
    // become a huge index.
    if (number < kMenuBackFirstNumber || number > kMenuBackLastNumber) return nullptr;
    const Dispatch& d = kDispatch[static_cast<size_t>(number)];
    const char* name = portrait ? d.portrait : d.landscape;
    return name ? MenuBackStagingNamed(name) : nullptr;
}

// Upright screen. A number without a staging changes nothing, so the pose of the menu before it
// stays.
void GameMaster::MenuBackHeroineVertical(int number) {
    if (const Staging* s = MenuBackStagingFor(number, true)) MenuBackStage(*s);
}

// The landscape counterpart. When the screen turns, the caller passes the same number here to get
// the other pose of the same menu.
void GameMaster::MenuBackHeroineHorizon(int number) {
    if (const Staging* s = MenuBackStagingFor(number, false)) MenuBackStage(*s);
}

// --- Stagings ------------------------------------------------------------------------------------------------

void GameMaster::MenuBackWeaponPose(MenuBackStaging::WeaponPose pose, engine::Vector3& position,
                                    engine::Vector3& rotation) {
    // Each case fills both outputs, as values local to the weapon's parent. There is no default,
    // so a new WeaponPose needs a case here; without one the caller's zeros would stand.
    switch (pose) {
        case Pose::Hand:
            position = {-0.052f, -0.035f, 0.03399f};
            rotation = {55.348f, 102.663f, -93.113f};
            break;
        case Pose::Arena:
            position = {-0.064f, -0.027f, 0.034f};
            rotation = {54.171f, 107.867f, -66.477f};
            break;
        case Pose::Setting:
            position = {-0.1761f, 0.19874f, 0.29432f};
            rotation = {200.82f, 64.466f, -52.061f};
            break;
        case Pose::Hidden:
            // Out of view, far along the hand's x.
            position = {-2000.052f, -0.035f, 0.03399f};
            // Same rotation, y and z as Pose::Hand; only x is moved by -2000. The object stays
            // active, so going back to a visible pose needs nothing but the new position and
            // rotation.
            rotation = {55.348f, 102.663f, -93.113f};
            break;
    }
}

// Applies one row. Each part is guarded separately, so a missing camera, heroine or weapon does
// not hold back the others.
void GameMaster::MenuBackStage(const MenuBackStaging& staging) {
    if (engine::GameObject* cam = mainCameraObj.Get()) {
        engine::Tween::Move(cam->transform(), staging.cameraPosition, kStagingTime);
        // The target is in Euler degrees and may lie past a full turn: the z of 482.256 in
        // SettingModeMenuBackH is the same orientation as 122.256.
        engine::Tween::Rotate(cam->transform(), staging.cameraRotation, kStagingTime);
    }
    // The animator picks the clip from this integer, so the numbers in kStagings must match the
    // conditions in its controller.
    if (engine::Animator* anim = animHeroineBack.Get()) anim->SetInteger("animation", staging.animation);
    // Called for every staging, even one that repeats the current row or finds no heroine, so the
    // effect starts afresh with each menu change.
    HeroineBackEffectSet();
    if (engine::GameObject* heroine = HeroineMenuBackObj.Get()) {
        const bool lean = staging.heroine == Place::Lean;
        // Origin is tweened to as well, not skipped; otherwise a heroine coming from a leaning
        // menu would keep the lean. workV3 is a shared scratch member, so nothing should count on
        // its value after this.
        workV3 = lean ? kLeanPosition : engine::Vector3{0, 0, 0};
        engine::Tween::Move(heroine->transform(), workV3, kStagingTime);
        engine::Tween::Rotate(heroine->transform(), lean ? kLeanRotation : engine::Vector3{0, 0, 0}, kStagingTime);
    }
    // Reached through its own handle, so it is posed even when the heroine's is empty. Local
    // values keep the weapon in place relative to its parent while the heroine moves.
    if (engine::GameObject* weapon = HeroineMenuBackSytheObj.Get()) {
        engine::Vector3 position{0, 0, 0}, rotation{0, 0, 0};
        MenuBackWeaponPose(staging.weapon, position, rotation);
        weapon->transform()->SetLocalPosition(position);
        weapon->transform()->SetLocalRotation(engine::math::Euler(rotation));
    }
    // Only rows with the mini map flag refresh it for the orientation. The manager is looked up by
    // object name each time, and a scene without it just skips this step.
    if (staging.miniMap)
        if (engine::GameObject* maps = engine::Find("MiniMapManeger"))
            if (auto* manager = maps->GetComponent<MiniMapManeger>()) manager->SelectMiniMapVHChenge();
}

// Makes one method per row. #Name turns the method's name into the lookup text, so the method and
// its kStagings row must be spelled exactly alike, odd spellings such as WorldSelece included.
#define VORN_MENU_BACK_STAGING(Name)                                                                                   \
    void GameMaster::Name() {                                                                                          \
        if (const MenuBackStaging* s = MenuBackStagingNamed(#Name)) MenuBackStage(*s);                                 \
    }
// Each name in this list also needs its declaration in the class and its line in the registration
// block at the top.
VORN_MENU_BACK_STAGING(TowerModeMenuBackV)
VORN_MENU_BACK_STAGING(ArenaModeMenuBackV)
VORN_MENU_BACK_STAGING(SettingModeMenuBackV)
VORN_MENU_BACK_STAGING(WorldSelectMenuBackV)
VORN_MENU_BACK_STAGING(WorkshopArmorBackV)
VORN_MENU_BACK_STAGING(WorkshopSynthesisBackV)
VORN_MENU_BACK_STAGING(WorkshopSynthesisWeaponRegenerationBackV)
VORN_MENU_BACK_STAGING(ResultAchievementMenuBackV)
VORN_MENU_BACK_STAGING(HomeMenuBackV)
VORN_MENU_BACK_STAGING(TowerModeMenuBackH)
VORN_MENU_BACK_STAGING(ArenaModeMenuBackH)
VORN_MENU_BACK_STAGING(SettingModeMenuBackH)
VORN_MENU_BACK_STAGING(HomeMenuBackH)
VORN_MENU_BACK_STAGING(WorldSeleceMenuBackH)
VORN_MENU_BACK_STAGING(WorkshopArmorBackH)
VORN_MENU_BACK_STAGING(WorkshopSynthesisBackH)
VORN_MENU_BACK_STAGING(WorkshopSynthesisWeaponRegenerationBackH)
VORN_MENU_BACK_STAGING(ResultAchievementMenuBackH)
#undef VORN_MENU_BACK_STAGING

// --- Ground effect ---------------------------------------------------------------------------------------------

void GameMaster::HeroineBackEffectSet() {
    // One ground effect at a time, and each one goes by itself: stagings and level-ups never pile them up.
    // The one before is already due to go at the end of its life; it only leaves the view now.
    if (engine::GameObject* old = sacredGroundNowObj.Get()) old->SetActive(false);
    // Cleared before the early returns below, so when there is no template or no new effect the
    // field does not go on pointing at the hidden one.
    sacredGroundNowObj = nullptr;
    if (!sacredGroundObj) return;
    engine::GameObject* effect = engine::Instantiate(*sacredGroundObj, {0, 0, 0}, engine::math::Identity());
    if (!effect) return;
    // The effect stays at the world origin and is not parented to the heroine, so it does not
    // follow her when she leans about 0.29 to the side.
    effect->transform()->SetPosition({0, 0, 0});
    // The timer belongs to this one effect. If two stagings come within kGroundEffectLife, the
    // first effect is hidden by the second call and still destroyed on its own schedule.
    engine::Destroy(effect, kGroundEffectLife);
    // Kept only so that the next call can hide it. If its life ends first, the handle is empty by
    // then and there is nothing to hide.
    sacredGroundNowObj = effect;
}
