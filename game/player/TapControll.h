#pragma once
// The touch controller on the heroine. Once per frame it reads one input source,
// by priority the auto-battle or auto-navigation driver, the tutorial pointer,
// the real touches, the gamepad, and turns it into her stick input
// (`controller.hInput`, `vInput`), tap combos on a quick release, dashes on a
// flick or the dash button, and special moves on a touch of a special-move
// target. It owns the input lock that menus, doors, chests, the pause menu and
// the special move use to take the screen away from the player, and the
// controller mode chosen in the settings ("ControllerFlag").
//
// Stick and zone geometry is measured with the tap-effect camera (the camera of
// "TapEffectObjCamera"); the special-move target is found with a ray from the
// main camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class FlickGesture;
class ParticleSystem;
}  // namespace engine
class AudioManeger;
class AutoNavigationControllerButton;
class AutoPlayControll;
class BlackBoard;
class ButtonCreate;
class FixControllScript;
class FlickCheck;
class GameMaster;
class SaveManeger;
class TutorialPointerMain;
class UIManeger;
class controller;

class TapControll : public engine::Component {
public:
    // Controller modes: 0 one hand right, 1 one hand left, 2 two hands left, 3 two hands right.
    static constexpr int kModeCount = 4;
    static constexpr float kStickLength = 0.6f;   // world units of the tap-effect camera for full input
    static constexpr float kTapTime = 0.5f;       // seconds (plus one frame) a tap may last
    static constexpr float kTapDrag = 1.0f;       // world units a tap may drag
    static constexpr float kFlickWindow = 0.35f;  // seconds after the touch began
    static constexpr float kPadPixels = 155.0f;   // pixels of stick per unit of pad deflection
    static constexpr float kZoneTop = 0.75f;      // viewport height above which no touch counts
    static constexpr int kSpecialMoveLayer = 21;
    static constexpr float kSpecialMoveRay = 30.0f;

    engine::Ref<engine::ParticleSystem> tapEffect;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<controller> heroineControllerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<AutoPlayControll> autoPlayControllScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<FlickCheck> FlickCheckScript;
    engine::Ref<ButtonCreate> ButtonCreateScript;

    int tapMode = 0;  // 0 no touch in progress, 1 a touch is in progress
    engine::Vector3 tapFirstPos{0, 0, 10};
    engine::Vector3 tapKeepPos{0, 0, 10};
    int counter = 3;
    double firstTapTime = 0;
    float tapKeepTime = 0;
    engine::Vector3 tapPos{0, 0, 0};
    engine::Vector3 endScaleV{1.5f, 1.5f, 1.5f};
    engine::Vector3 endScaleH{3, 3, 3};
    engine::Vector3 firstPos{0, 0, 0};
    engine::Vector3 targetPos{0, 0, 0};
    engine::Vector3 checkV{0, 0, 0};
    engine::Vector3 newPosV{0, 0, 0};
    engine::Vector3 normalV{0, 0, 0};
    bool tapOKflag = false;
    bool dummyPointerFlag = false;
    engine::Ref<engine::GameObject> dummyPointerObj;
    engine::Ref<TutorialPointerMain> dummyPointerScript;
    engine::Ref<engine::GameObject> fixControllerAllObj;
    engine::Ref<FixControllScript> fixControllerScript;
    engine::Ref<engine::GameObject> AutoNaviButtonObj;
    engine::Ref<AutoNavigationControllerButton> AutoNavigationControllerButtonScript;
    bool buttonControllerFlag = false;
    engine::Ref<engine::GameObject> fobj;
    int controllerMode = 0;
    engine::Ray ray;
    engine::RaycastHit hit;
    bool playerTapFlag = false;
    float inputJoyY = 0;
    float inputJoyX = 0;
    float inputjoyStick = 0;
    double attackTime = 0;
    bool specialMoveStockFlag = false;
    engine::Vector3 workPos{0, 0, 0};
    bool oldfire3f = false;
    bool fire3f = false;
    float fire3OffTime = 0;
    float checkX = 0.58f;
    bool specialMovePlaceTouch = false;
    bool rFlag = false;
    bool tapFlagBak = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void TouchMain();
    bool TouchCheck();
    engine::Vector3 TouchPointCheck();
    void TouchPointMaker();
    engine::Vector3 MultiTapControllerOnlyCheck();
    bool MultiTapControllerTapOnlyCheck();
    void FlickStart(engine::FlickGesture& gesture);
    // The flick's screen vector (pixels): the part of FlickStart tests drive.
    void FlickStartVector(engine::Vector2 flick);
    void DashButtonStart();
    void DashMoverRtn();
    void AttackButtonStart();
    void AttackButtonRelease();
    void TutorialCombinationComboAttack();
    void SpTapOffCheck();
    void TapNGflagSet();
    void TapOKflagSet();
    void TapFlagOFFGet();
    void TapFlagRecover();
    bool TapflagGet();
    void tapControllerInit();
    void DummyPointerON();
    void DummyPointerOFF();
    void DummyCursorMoveSlide();
    void DummyCursorButtonPushStart(float t, std::string animf);
    void AutoNavigationControllerButtonScriptCall();
    void ControllerModeInit();

    // A controller mode as the touch controller uses it: a missing setting (-1) and
    // any value outside 0..3 read as mode 0.
    static int ControllerModeOf(int setting);
    // Whether a viewport point lies in the steering zone (`tap` false) or in the
    // zone where touches count (`tap` true) of `mode` with boundary `checkX`.
    static bool InZone(int mode, float checkX, engine::Vector3 viewport, bool tap);
    // Whether a touch of the special-move target would start a special move now
    // (a stock, a battle, none pending, the ready flag).
    bool SpecialMoveAllowed() const;

private:
    TutorialPointerMain* Pointer();
    bool Locked() const { return !tapOKflag && !dummyPointerFlag; }
    bool AutoPlay() const;
    bool AutoNavigation() const;
    bool SpecialMoveTargetHit(engine::Vector2 screenPoint);
    engine::Vector3 ViewportOf(engine::Vector2 screenPoint) const;
    engine::Vector3 WorldOf(engine::Vector3 screenPoint) const;
    bool DashAllowed() const;
    void PadStickTest();
    void Release();

    // The last real touch of the frame was canceled (focus lost, the system took
    // it): its release is no tap.
    bool touchCanceled_ = false;
};
