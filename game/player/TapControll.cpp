/*
 * Turns touches, gamepad, auto play and the tutorial pointer into move, attack, dash and
 * special-move orders for the heroine's controller. On each Update, TouchCheck decides whether
 * something is held, TouchPointCheck gives its position, TouchPointMaker makes a direction from
 * the drag, and Release judges whether a finished hold was a tap. tapMode links these steps across
 * frames: 0 with nothing held, 1 during a hold. Attack buttons, dash buttons and flicks come in
 * through their own methods and act at once. Awake has to run first, since it collects the
 * references and picks the controller mode.
 */
#include "game/player/TapControll.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/FlickGesture.h"
#include "engine/input/GestureLayer.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/player/AutoNavigationControllerButton.h"
#include "game/player/AutoPlayControll.h"
#include "game/player/ButtonCreate.h"
#include "game/player/FixControllScript.h"
#include "game/player/FlickCheck.h"
#include "game/ui/TutorialPointerMain.h"
#include "game/player/controller.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(TapControll) {
    r.Method("TapNGflagSet", &TapControll::TapNGflagSet);
    r.Method("TapOKflagSet", &TapControll::TapOKflagSet);
    r.Method("TapFlagOFFGet", &TapControll::TapFlagOFFGet);
    r.Method("TapFlagRecover", &TapControll::TapFlagRecover);
    r.Method("TapflagGet", &TapControll::TapflagGet);
    r.Method("tapControllerInit", &TapControll::tapControllerInit);
    r.Method("DummyPointerON", &TapControll::DummyPointerON);
    r.Method("DummyPointerOFF", &TapControll::DummyPointerOFF);
    r.Method("DummyCursorMoveSlide", &TapControll::DummyCursorMoveSlide);
    r.Method("DashButtonStart", &TapControll::DashButtonStart);
    r.Method("AttackButtonStart", &TapControll::AttackButtonStart);
    r.Method("AttackButtonRelease", &TapControll::AttackButtonRelease);
    r.Method("TutorialCombinationComboAttack", &TapControll::TutorialCombinationComboAttack);
    r.Method("AutoNavigationControllerButtonScriptCall", &TapControll::AutoNavigationControllerButtonScriptCall);
}

namespace {
const std::string kVertical = "Vertical";
const std::string kHorizontal = "Horizontal";
const std::string kXbutton = "Xbutton";
const std::string kFire3 = "Fire3";
constexpr float kPadOffDelay = 0.3f;
// The share of the screen width outside the stick zone. At 0.58 modes 0 and 3 get the right 42
// percent and modes 1 and 2 the left 42 percent; portrait widens that to 65 percent.
constexpr float kCheckXLandscape = 0.58f;
constexpr float kCheckXPortrait = 0.35f;
}  // namespace

// Values outside 0 to kModeCount - 1 fall back to mode 0, so InZone gets a mode within the range.
int TapControll::ControllerModeOf(int setting) { return setting >= 0 && setting < kModeCount ? setting : 0; }

// p is in viewport units from 0 to 1, and points exactly on a border are outside. With tap set, 2
// percent are cut off at the outer edge: in mode 0 an x of 0.99 fails as a tap but still passes as
// a position.
bool TapControll::InZone(int mode, float checkX, engine::Vector3 p, bool tap) {
    if (!(p.y > 0 && p.y < kZoneTop)) return false;
    const float lo = tap ? 0.02f : 0.0f;
    const float hi = tap ? 0.98f : 1.0f;
    switch (mode) {
        case 1:
        case 2: return p.x > lo && p.x < 1.0f - checkX;
        case 0:
        case 3: return p.x > checkX && p.x < hi;
        default: return false;
    }
}

// --- Creation ---------------------------------------------------------------------------------

void TapControll::Awake() {
    tapMode = 0;
    counter = 3;
    TapOKflagSet();
    heroineControllerScript = gameObject()->GetComponent<controller>();
    if (engine::GameObject* effect = engine::Find("TapEffectObj"))
        tapEffect = effect->GetComponent<engine::ParticleSystem>();
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* hubObj = gameMasterObj.Get()) {
        gameMasterScript = hubObj->GetComponent<GameMaster>();
        gameMasterBaclCoardScript = hubObj->GetComponent<BlackBoard>();
    }
    // These references are taken once, so the hub must already hold them when the heroine awakes.
    if (GameMaster* hub = gameMasterScript.Get()) {
        audioManegerScript = hub->audioManegerScript;
        uiManegerScript = hub->uiManegerScript;
        saveManegerScript = hub->saveManegerScript;
    }
    autoPlayControllScript = gameObject()->GetComponent<AutoPlayControll>();
    if (engine::GameObject* cam = engine::Find("TapEffectObjCamera")) _camera = cam->GetComponent<engine::Camera>();
    dummyPointerObj = engine::Find("TutorialPointer");
    specialMoveStockFlag = false;
    // The special-move target on her body is there for the touch ray alone: it
    // must neither push nor be pushed, nor set off any trigger.
    for (int layer = 0; layer < 32; ++layer) engine::Physics::IgnoreLayerCollision(kSpecialMoveLayer, layer, true);

    // The fixed stick graphic moves itself on screen once it is made.
    SaveManeger* save = saveManegerScript.Get();
    // Settings 1 and 2 are the left-hand layouts, as in InZone, so the graphic appears on the side
    // where touches count. An unknown setting gets the right-hand graphic, which fits the fallback
    // to mode 0.
    const int setting = save ? save->OptionSettingValueRead("ControllerFlag") : 0;
    const bool left = setting == 1 || setting == 2;
    engine::GameObject* stick = engine::Instantiate(
        left ? "Prefab/Effect/fixControllerAllLeft" : "Prefab/Effect/fixControllerAll",
        left ? engine::Vector3{92, -102.3f, 500} : engine::Vector3{120, -102.3f, 500}, engine::math::Identity());
    // Made without a parent, so it has to be kept here for OnDestroy to remove.
    fixControllerAllObj = stick;
    if (stick) fixControllerScript = stick->GetComponent<FixControllScript>();

    // The auto-navigation direction pad.
    if (GameMaster* hub = gameMasterScript.Get())
        if (auto pad = engine::Template::Load("UI/AutoNavigationControllerButton")) {
            engine::GameObject* o = engine::Instantiate(*pad);
            if (engine::GameObject* canvas = hub->parameterCanvas.Get())
                o->transform()->SetParent(canvas->transform(), true);
            // Local position and scale relate to the parent, so they are set after SetParent.
            o->transform()->SetLocalPosition({0, 0, 0});
            o->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
            AutoNaviButtonObj = o;
            AutoNavigationControllerButtonScript = o->GetComponent<AutoNavigationControllerButton>();
        }

    specialMovePlaceTouch = false;
    // Comes last because it reads saveManegerScript and passes autoPlayControllScript on, both
    // filled in above.
    ControllerModeInit();
}

// Modes 0 and 1 take taps and flicks anywhere on the full-screen layer; from mode 2 on, fixed
// buttons on the object layer replace them. One of the two layers is switched on and the other
// off, so a touch is not handled by both. In the button modes buttonControllerFlag also stops
// Release from turning a tap into an attack.
void TapControll::ControllerModeInit() {
    endScaleV = {1.5f, 1.5f, 1.5f};
    endScaleH = {3, 3, 3};
    fobj = engine::Find("TapEffectObjCamera");
    SaveManeger* save = saveManegerScript.Get();
    const int setting = save ? save->OptionSettingValueRead("ControllerFlag") : 0;
    controllerMode = ControllerModeOf(setting);
    if (setting != controllerMode)
        engine::Log::Warning("TapControll: the option \"ControllerFlag\" is ", setting, "; controller mode 0 is used");
    buttonControllerFlag = false;

    engine::GameObject* cam = fobj.Get();
    // Both layers sit on the same camera object and are told apart by kind alone. The result is
    // null when the camera or the kind is absent, so the uses below test it.
    auto layer = [cam](engine::GestureLayer::Kind kind) -> engine::GestureLayer* {
        if (!cam) return nullptr;
        for (auto* l : cam->GetComponents<engine::GestureLayer>())
            if (l->kind == kind) return l;
        return nullptr;
    };
    engine::GestureLayer* objects = layer(engine::GestureLayer::Kind::CameraObjects);
    engine::GestureLayer* screen = layer(engine::GestureLayer::Kind::FullScreen);
    engine::FlickGesture* flick = cam ? cam->GetComponent<engine::FlickGesture>() : nullptr;
    FlickCheckScript = cam ? cam->GetComponent<FlickCheck>() : nullptr;
    const bool touchModes = controllerMode < 2;
    if (objects) objects->SetEnabled(!touchModes);
    if (screen) screen->SetEnabled(touchModes);
    if (flick) flick->SetEnabled(touchModes);
    if (FlickCheck* check = FlickCheckScript.Get()) {
        check->SetEnabled(touchModes);
        if (touchModes) check->FlickCheckInit(this, autoPlayControllScript.Get());
    }
    if (!touchModes) {
        buttonControllerFlag = true;
        // The fixed attack and dash buttons come from the touch manager of the scene.
        if (engine::GameObject* touch = engine::Find("TouchManeger"))
            ButtonCreateScript = touch->GetComponent<ButtonCreate>();
        if (ButtonCreate* buttons = ButtonCreateScript.Get())
            buttons->ButtonCreateInit(this, autoPlayControllScript.Get());
    }
}

void TapControll::OnDestroy() {
    if (engine::GameObject* stick = fixControllerAllObj.Get()) engine::Destroy(stick);
    if (engine::GameObject* pad = AutoNaviButtonObj.Get()) engine::Destroy(pad);
    // Set in the button modes alone; in the touch modes there are no buttons to remove.
    if (ButtonCreate* buttons = ButtonCreateScript.Get()) buttons->ButtonDestroy();
}

// --- The frame's input ------------------------------------------------------------------------------

bool TapControll::AutoPlay() const {
    // No AutoPlayControll reads as off. When this returns true the reference is non-null, which
    // TouchCheck and TouchPointCheck rely on when they use it untested.
    const AutoPlayControll* a = autoPlayControllScript.Get();
    return a && a->playAutoFlag;
}

bool TapControll::AutoNavigation() const {
    const AutoPlayControll* a = autoPlayControllScript.Get();
    return a && a->autoNavigtionFlag;
}

void TapControll::Update() { TouchMain(); }

void TapControll::TouchMain() {
    // The order of the branches below is a priority. Suspension drops the hold, a lock zeroes the
    // direction but keeps tapMode, a held input steers, and the rest, a dead heroine included,
    // ends in Release.
    controller* heroine = heroineControllerScript.Get();
    GameMaster* hub = gameMasterScript.Get();
    inputJoyY = engine::Input::GetAxis(kVertical);
    inputJoyX = engine::Input::GetAxis(kHorizontal);
    newPosV = {0, 0, 0};
    const double now = engine::Time::GameTime();

    // A stun lasts until blackOutTime falls below 0, so 0 itself still suspends. A missing heroine
    // or hub does not suspend anything.
    const bool suspended = engine::Time::TimeScale() == 0 || (heroine && !(heroine->blackOutTime < 0)) ||
                           (hub && !hub->SpecialMoveReadyFlag);
    if (suspended) {
        // A touch held across a pause, a stun or a special move starts afresh.
        tapMode = 0;
        if (heroine) heroine->hInput = heroine->vInput = 0;
        firstTapTime = now;
    } else if (Locked()) {
        if (heroine) heroine->hInput = heroine->vInput = 0;
    } else if (TouchCheck() && heroine && heroine->isLife) {
        if (tapMode == 1) {
            // The hold goes on: the current point moves while tapFirstPos stays put as the centre
            // of the stick.
            tapKeepPos = TouchPointCheck();
            tapKeepTime = static_cast<float>(now - firstTapTime);
            heroine->tapKeepTime = tapKeepTime;
        } else {
            // First frame of a hold. Under auto play the centre is the origin, because the
            // following frames read autoControllPosition as an offset from it.
            tapFirstPos = tapKeepPos = AutoPlay() ? engine::Vector3{0, 0, 0} : TouchPointCheck();
            tapMode = 1;
            firstTapTime = now;
            playerTapFlag = false;
        }
        // While specialMovePlaceTouch is set the hold does not steer; Release and the attack
        // entries clear it.
        if (tapMode != 0 && !specialMovePlaceTouch) TouchPointMaker();
    } else {
        Release();
    }
    // newPosV was cleared at the top, so inputSpeed is 0 in a frame that did not steer, and
    // otherwise the squared length of the stick offset.
    if (BlackBoard* board = gameMasterBaclCoardScript.Get())
        board->inputSpeed = newPosV.x * newPosV.x + newPosV.y * newPosV.y + newPosV.z * newPosV.z;
}

void TapControll::Release() {
    controller* heroine = heroineControllerScript.Get();
    if (FixControllScript* stick = fixControllerScript.Get()) stick->SetOffMarker();
    specialMovePlaceTouch = false;
    // Release runs in every frame without a hold, so tapMode 1 marks the single frame in which one
    // has just ended. Resetting tapMode below keeps the same tap from being judged twice.
    if (tapMode == 1 && heroine && !AutoPlay() && !touchCanceled_) {
        const double held = engine::Time::GameTime() - firstTapTime;
        // Time is seen in whole frames, so the length of one frame is added; otherwise a quick tap
        // at a low frame rate could miss the limit by a single long frame.
        if (held < engine::Time::DeltaTime() + kTapTime && !dummyPointerFlag) {
            // Counted even during a swing, when no new combo can start here.
            if (controllerMode < 2) heroine->tapCounter += 1;
            if (!heroine->attackf && heroine->attackCancelFlag) {
                // The drag is measured in world units, not pixels: without a tap-effect camera a
                // movement of 30 pixels counts as 0.3 against kTapDrag.
                firstPos = WorldOf(tapFirstPos);
                targetPos = WorldOf(tapKeepPos);
                checkV = targetPos - firstPos;
                if (engine::math::Magnitude(checkV) <= kTapDrag && !playerTapFlag && inputjoyStick == 0 &&
                    !buttonControllerFlag)
                    heroine->PlayerComboStart();
            }
        }
    }
    tapMode = 0;
    if (heroine) heroine->hInput = heroine->vInput = 0;
}

bool TapControll::TouchCheck() {
    // The sources are asked in a fixed order: pause and navigation images block the input, then
    // come auto play, auto navigation, the tutorial pointer, and last the real touches and the
    // gamepad. TouchPointCheck has to keep the same order of sources.
    rFlag = false;
    touchCanceled_ = false;
    const GameMaster* hub = gameMasterScript.Get();
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if ((hub && hub->pauseImagePushFlag) || (board && board->autoNavigationImageFlag)) return false;
    AutoPlayControll* autoPlay = autoPlayControllScript.Get();

    if (AutoPlay()) {
        // The player can still set off the special move during auto play. The ray is cast only
        // while nothing is held, and a press that may not start the move leaves auto play in
        // charge.
        if (tapMode == 0 && (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0)) {
            const engine::Vector3 m = engine::Input::mousePosition();
            if (SpecialMoveTargetHit({m.x, m.y})) {
                specialMovePlaceTouch = true;
                if (SpecialMoveAllowed()) {
                    playerTapFlag = true;
                    SpTapOffCheck();
                    return false;
                }
            }
        }
        return autoPlay->autoTapButton;
    }
    if (AutoNavigation()) return autoPlay->autoTapButton;
    if (dummyPointerFlag) {
        oldfire3f = fire3f;
        const TutorialPointerMain* pointer = Pointer();
        return pointer && pointer->tutorialPointerButton >= 1;
    }

    // Read again in each frame that gets here, since the screen can turn; a square screen counts
    // as landscape. The InZone calls of this frame use the result.
    checkX = engine::Screen::Width() < engine::Screen::Height() ? kCheckXPortrait : kCheckXLandscape;
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    bool anyActive = false;
    for (const engine::Touch& t : touches) {
        if (t.phase == engine::TouchPhase::Canceled) touchCanceled_ = true;
        if (t.Active()) anyActive = true;
    }
    if (anyActive) {
        // Tested only while nothing is held, so neither a drag across the target nor a second
        // finger during a hold sets off the move.
        if (tapMode == 0)
            for (const engine::Touch& t : touches) {
                if (!t.Active() || !SpecialMoveTargetHit(t.position)) continue;
                playerTapFlag = true;
                SpTapOffCheck();
                specialMovePlaceTouch = true;
                // Sends TouchMain to Release with tapMode still 0, so the press on the target is
                // not judged as a tap and does not also attack.
                return false;
            }
        rFlag = MultiTapControllerTapOnlyCheck();
    }
    // A touch still on the screen ended nothing; only a lost one is judged as canceled.
    if (rFlag) touchCanceled_ = false;

    inputjoyStick = 0;
    fire3f = engine::Input::GetButton(kXbutton);
    const controller* heroine = heroineControllerScript.Get();
    // Holding Xbutton counts as a touch. In the touch modes a short press with the stick at rest
    // therefore ends in Release as a tap.
    if (fire3f) {
        fire3OffTime = 0;
        rFlag = true;
    } else if (!oldfire3f && heroine && !heroine->attackf) {
        // Reached when Xbutton was already up in the last frame and no attack is running. During a
        // swing, or in the frame the button is let go, the stick has to wait for the delay below.
        PadStickTest();
    }
    if (!fire3f) {
        fire3OffTime += engine::Time::DeltaTime();
        // fire3OffTime starts from 0 whenever the button is down, so 0.3 s after it was let go the
        // stick counts even during an attack.
        if (fire3OffTime > kPadOffDelay) PadStickTest();
    }
    oldfire3f = fire3f;
    return rFlag;
}

void TapControll::PadStickTest() {
    inputJoyY = engine::Input::GetAxis(kVertical);
    inputJoyX = engine::Input::GetAxis(kHorizontal);
    // Sets rFlag but does not clear it, so a touch found earlier survives a centred stick. Release
    // compares inputjoyStick with 0 and nothing else.
    if (inputJoyX != 0 || inputJoyY != 0) {
        rFlag = true;
        inputjoyStick = 999;
    }
}

engine::Vector3 TapControll::TouchPointCheck() {
    if (AutoPlay() || AutoNavigation()) {
        const AutoPlayControll* a = autoPlayControllScript.Get();
        return a->autoControllPosition;
    }
    if (dummyPointerFlag) {
        const TutorialPointerMain* pointer = Pointer();
        return pointer ? pointer->tutorialPointerPosition : engine::Vector3{0, 0, 0};
    }
    bool anyActive = false;
    for (const engine::Touch& t : engine::Input::Touches()) anyActive = anyActive || t.Active();
    if (!anyActive) {
        inputJoyY = engine::Input::GetAxis(kVertical);
        inputJoyX = engine::Input::GetAxis(kHorizontal);
        // The first frame gives the origin, so tapFirstPos becomes the centre and a tilt of 0.5 in
        // the next frame is a drag of half kPadPixels. Holding Fire3 also reads as no tilt.
        if (tapMode == 0 || engine::Input::GetButton(kFire3)) return {0, 0, 0};
        return {inputJoyX * kPadPixels, inputJoyY * kPadPixels, 0};
    }
    tapPos = MultiTapControllerOnlyCheck();
    tapPos.z = 0;
    return tapPos;
}

engine::Vector3 TapControll::ViewportOf(engine::Vector2 p) const {
    if (const engine::Camera* cam = _camera.Get()) return cam->ScreenToViewportPoint({p.x, p.y, 0});
    // Without a camera the pixel is divided by the screen size: x 540 on a width of 1080 gives
    // 0.5. A size of 0 gives 0, and InZone refuses a y of 0 in every mode.
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return {w > 0 ? p.x / w : 0.0f, h > 0 ? p.y / h : 0.0f, 0};
}

engine::Vector3 TapControll::WorldOf(engine::Vector3 p) const {
    if (const engine::Camera* cam = _camera.Get()) return cam->ScreenToWorldPoint({p.x, p.y, 0});
    // Without the tap-effect camera a pixel counts as a hundredth of a unit.
    return {p.x * 0.01f, p.y * 0.01f, 0};
}

engine::Vector3 TapControll::MultiTapControllerOnlyCheck() {
    // If no active touch lies in the zone the result is the starting point, which means no drag.
    // With several in the zone the last in the list wins.
    workPos = tapFirstPos;
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (!t.Active()) continue;
        if (InZone(controllerMode, checkX, ViewportOf(t.position), false)) workPos = {t.position.x, t.position.y, 0};
    }
    return workPos;
}

bool TapControll::MultiTapControllerTapOnlyCheck() {
    // Uses the edge margin of InZone, unlike the position check above, because this result decides
    // whether a touch counts as a hold at all.
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (!t.Active()) continue;
        if (InZone(controllerMode, checkX, ViewportOf(t.position), true)) return true;
    }
    return false;
}

void TapControll::TouchPointMaker() {
    controller* heroine = heroineControllerScript.Get();
    FixControllScript* stick = fixControllerScript.Get();
    if (stick) stick->SetOnMarker();
    const engine::Camera* cam = _camera.Get();
    const engine::Vector3 forward = cam ? cam->transform()->Forward() : engine::Vector3{0, 0, 1};
    // The same offset goes on both points, so it cancels out in checkV and just moves the knob 10
    // units along the view.
    firstPos = WorldOf(tapFirstPos) + forward * 10.0f;
    targetPos = WorldOf(tapKeepPos) + forward * 10.0f;
    checkV = targetPos - firstPos;
    // Limits the drag to kStickLength: the full length is taken first and replaced by the real
    // drag if that is shorter. Half of kStickLength thus gives a direction of length 0.5, and
    // three times kStickLength is cut to length 1.
    newPosV = engine::math::Normalize(checkV) * kStickLength;
    if (engine::math::Magnitude(newPosV) > engine::math::Magnitude(checkV)) newPosV = checkV;
    normalV = newPosV / kStickLength;
    if (heroine) {
        heroine->hInput = normalV.x;
        heroine->vInput = normalV.y;
    }
    if (stick) stick->SetStickPosition(newPosV * 1.7f);
    counter -= 1;
    // From 3 the counter goes 2, 1, 0, -1, so the knob moves on every fourth call. The direction
    // above goes out on every one.
    if (counter < 0) {
        if (engine::ParticleSystem* knob = tapEffect.Get()) {
            const UIManeger* ui = uiManegerScript.Get();
            const bool portrait = ui && ui->screenModeFlag;
            knob->transform()->SetPosition(firstPos + newPosV * (portrait ? 1.0f : 1.5f));
            knob->transform()->SetLocalScale(portrait ? endScaleV : endScaleH);
        }
        counter = 3;
    }
}

// --- Special move, flick, dash and buttons -------------------------------------------------------------------

bool TapControll::SpecialMoveTargetHit(engine::Vector2 screenPoint) {
    const GameMaster* hub = gameMasterScript.Get();
    const engine::GameObject* camObj = hub ? hub->mainCameraObj.Get() : nullptr;
    const engine::Camera* cam = camObj ? camObj->GetComponent<engine::Camera>() : nullptr;
    if (!cam) return false;
    ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    // The mask holds one layer, so enemies or scenery in front of the target do not block the
    // press. The ray comes from the main camera, not the tap-effect camera used for the stick.
    return engine::Physics::Raycast(ray, kSpecialMoveRay, 1 << kSpecialMoveLayer, &hit);
}

bool TapControll::SpecialMoveAllowed() const {
    // Says nothing about the cool-down, which SpTapOffCheck adds. Without a hub the move is
    // refused, as its battle state cannot be read.
    const controller* heroine = heroineControllerScript.Get();
    const GameMaster* hub = gameMasterScript.Get();
    return heroine && hub && heroine->chargeGaugeLevel >= 1 && hub->battleFlag && !specialMoveStockFlag &&
           hub->SpecialMoveReadyFlag;
}

void TapControll::SpTapOffCheck() {
    controller* heroine = heroineControllerScript.Get();
    // SpecialMoveAllowed has to stand before coolDownTime, since it is what proves heroine
    // non-null.
    if (playerTapFlag && SpecialMoveAllowed() && heroine->coolDownTime <= 0) {
        heroine->SpecialMoveStart();
        playerTapFlag = false;
        specialMoveStockFlag = false;
    }
}

bool TapControll::DashAllowed() const {
    controller* heroine = heroineControllerScript.Get();
    const GameMaster* hub = gameMasterScript.Get();
    // The cool-down must be below 0 here, while the special move already accepts 0. A missing hub
    // does not forbid a dash.
    return heroine && heroine->coolDownTime < 0 && heroine->attackCancelFlag && (!hub || hub->SpecialMoveReadyFlag) &&
           !heroine->SphereColliderCheck();
}

void TapControll::FlickStart(engine::FlickGesture& gesture) { FlickStartVector(gesture.ScreenFlickVector()); }

void TapControll::FlickStartVector(engine::Vector2 flick) {
    controller* heroine = heroineControllerScript.Get();
    // A flick has to finish within kFlickWindow of the start of the hold; a later one counts as
    // steering.
    if (!DashAllowed() || !(engine::Time::GameTime() - firstTapTime < kFlickWindow)) return;
    // Takes the raw screen vector, not limited to length 1 as in TouchPointMaker. It is written
    // before DashMoverRtn so that the direction is in place when DashAttack runs.
    heroine->hInput = flick.x;
    heroine->vInput = flick.y;
    DashMoverRtn();
}

void TapControll::DashButtonStart() {
    // A button has no direction of its own, so hInput and vInput stay as the stick left them.
    if (!DashAllowed()) return;
    DashMoverRtn();
}

// Makes no checks itself: a caller must have passed DashAllowed first. Clearing playerTapFlag
// drops a press on the special-move target that is still pending.
void TapControll::DashMoverRtn() {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay("VoiceAttack001", 0);
    if (controller* heroine = heroineControllerScript.Get()) heroine->DashAttack(0.18f, 0.8f, false);
    specialMoveStockFlag = false;
    playerTapFlag = false;
}

void TapControll::AttackButtonStart() {
    specialMovePlaceTouch = false;
    controller* heroine = heroineControllerScript.Get();
    const GameMaster* hub = gameMasterScript.Get();
    if (!heroine) return;
    // The lock is tested here again, so a caller other than PressCheck cannot start a combo while
    // the input is locked.
    if (!heroine->attackf && heroine->attackCancelFlag && heroine->blackOutTime < 0 &&
        (!hub || hub->SpecialMoveReadyFlag) && heroine->isLife && tapOKflag && !AutoPlay() && !AutoNavigation())
        heroine->PlayerComboStart();
    // Counts a press that started no combo too, for example one made during a swing.
    if (!AutoPlay()) {
        heroine->tapCounter += 1;
        attackTime = engine::Time::GameTime();
    }
}

void TapControll::AttackButtonRelease() {}

void TapControll::TutorialCombinationComboAttack() {
    specialMovePlaceTouch = false;
    controller* heroine = heroineControllerScript.Get();
    const GameMaster* hub = gameMasterScript.Get();
    if (!heroine) return;
    // The conditions of AttackButtonStart without tapOKflag, so the tutorial can attack while the
    // player's input is locked.
    if (!heroine->attackf && heroine->attackCancelFlag && heroine->blackOutTime < 0 &&
        (!hub || hub->SpecialMoveReadyFlag) && heroine->isLife && !AutoPlay() && !AutoNavigation())
        heroine->PlayerComboStart();
    if (!AutoPlay()) {
        heroine->tapCounter += 1;
        attackTime = engine::Time::GameTime();
    }
}

// --- The input lock -------------------------------------------------------------------------------------------

void TapControll::TapNGflagSet() { tapOKflag = false; }
// The lock is a flag and not a count: one call opens it, however often it was set.
void TapControll::TapOKflagSet() { tapOKflag = true; }

void TapControll::TapFlagOFFGet() {
    // The pause menu locks the input and gives back whatever state it found.
    tapFlagBak = tapOKflag;
    // There is room for one saved state, so calls must pair with TapFlagRecover: a second call in
    // between would save the lock itself as the state to return to.
    tapOKflag = false;
}

void TapControll::TapFlagRecover() { tapOKflag = tapFlagBak; }
bool TapControll::TapflagGet() { return tapOKflag; }

// Drops a running hold and opens the lock, but leaves the controller mode and the saved lock state
// alone.
void TapControll::tapControllerInit() {
    tapMode = 0;
    counter = 3;
    tapOKflag = true;
}

// While this is on, the tutorial pointer stands in for touches and gamepad, and Release counts no
// taps. Auto play and auto navigation still come first.
void TapControll::DummyPointerON() { dummyPointerFlag = true; }
void TapControll::DummyPointerOFF() { dummyPointerFlag = false; }

TutorialPointerMain* TapControll::Pointer() {
    // The pointer belongs to the tutorial's menus and may come after the heroine.
    if (!dummyPointerObj) dummyPointerObj = engine::Find("TutorialPointer");
    engine::GameObject* o = dummyPointerObj.Get();
    if (!o) return nullptr;
    // Searches again on each call until both object and script are found, then keeps them. Callers
    // have to accept null until then.
    if (!dummyPointerScript) dummyPointerScript = o->GetComponent<TutorialPointerMain>();
    return dummyPointerScript.Get();
}

void TapControll::DummyCursorMoveSlide() {
    if (TutorialPointerMain* pointer = Pointer()) pointer->DummyCursorMoveSlide();
}

void TapControll::DummyCursorButtonPushStart(float t, std::string animf) {
    if (TutorialPointerMain* pointer = Pointer()) pointer->DummyCursorButtonPushStart(t, std::move(animf));
}

void TapControll::AutoNavigationControllerButtonScriptCall() {
    // Null when Awake had no hub or could not load the template; the call then does nothing.
    if (AutoNavigationControllerButton* pad = AutoNavigationControllerButtonScript.Get())
        pad->AutoNavigationButtonFadeIn();
}
