/*
 * Plays a demonstration finger: commands place, tilt and move the pointer, and Update publishes a
 * simulated touch as tutorialPointerButton and tutorialPointerPosition. Touches share one timer,
 * dummyButtonPushTime, which commands set, often after a wait in a routine, and Update counts
 * down; pushF asks for a release animation when it runs out. Attacks and dashes do not depend on
 * that touch but call the heroine's TapControll directly. Two positions are kept, for landscape
 * and portrait, and a turn of the screen switches between them.
 */
#include "game/ui/TutorialPointerMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/ui/MenuScript.h"

ENGINE_REGISTER(TutorialPointerMain) {
    // The name "CanvasRect" fills the path string; CanvasSize turns it into the Ref.
    r.Field("CanvasRect", &TutorialPointerMain::canvasRectPath);
    r.Method("DummyCursorOFF", &TutorialPointerMain::DummyCursorOFF);
    r.Method("DummyCursorPositionChange", &TutorialPointerMain::DummyCursorPositionChange);
    r.Method("DummyCursorButtonPush", &TutorialPointerMain::DummyCursorButtonPush);
    r.Method("DummyCursorButtonPushfast", &TutorialPointerMain::DummyCursorButtonPushfast);
    r.Method("DummyCursorButtonPushfastOnly", &TutorialPointerMain::DummyCursorButtonPushfastOnly);
    r.Method("DummyCursorMoveSlide", &TutorialPointerMain::DummyCursorMoveSlide);
    r.Method("DummyCursorDashOnly", &TutorialPointerMain::DummyCursorDashOnly);
    r.Method("DummyCursorSingleAttack", &TutorialPointerMain::DummyCursorSingleAttack);
    r.Method("DummyCursorSingleAttackOnly", &TutorialPointerMain::DummyCursorSingleAttackOnly);
    r.Method("DummyCursorSingleAttackFastOnly", &TutorialPointerMain::DummyCursorSingleAttackFastOnly);
    r.Method("DummyCursorBallegeAttack", &TutorialPointerMain::DummyCursorBallegeAttack);
    r.Method("DummyCursorBallegeAttackTwoHands", &TutorialPointerMain::DummyCursorBallegeAttackTwoHands);
    r.Method("DummyCombinarionComoStart", &TutorialPointerMain::DummyCombinarionComoStart);
    r.Method("TutorialScreenTurnNG", &TutorialPointerMain::TutorialScreenTurnNG);
    r.Method("TutorialScreenTurnOK", &TutorialPointerMain::TutorialScreenTurnOK);
    r.Method("dummytest", &TutorialPointerMain::dummytest);
    r.Method("ScreenTurnNG", &TutorialPointerMain::ScreenTurnNG);
    r.Method("ScreenTurnOK", &TutorialPointerMain::ScreenTurnOK);
    r.Method("ScreenCheck", &TutorialPointerMain::ScreenCheck);
}

namespace {

constexpr float kTiltStep = 0.3f;
constexpr float kFastTiltStep = 0.05f;
constexpr float kFastPress = 0.05f;
constexpr float kDashPress = 0.18f;
constexpr float kDashMove = 0.25f;
constexpr float kDashNoAnimationPress = 0.25f;
constexpr float kDashNoAnimationWait = 0.15f;

// A missing or unreadable field counts as 0, so a short command still places the pointer.
float FieldNumber(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? MenuScript::ParseNumber(f[i]).value_or(0.0f) : 0.0f;
}

void SetAutorotation(bool on) {
    engine::Screen::SetAutorotateToPortrait(on);
    engine::Screen::SetAutorotateToLandscapeLeft(on);
    engine::Screen::SetAutorotateToLandscapeRight(on);
    engine::Screen::SetAutorotateToPortraitUpsideDown(on);
}

}  // namespace

// --- Life ------------------------------------------------------------------------------------------

void TutorialPointerMain::Awake() {
    combinationAutoAttackFlag = false;
    combinationAutoAttackOKFlag = false;
    combinationComboStart = false;
    combinationComboCheckCounter = 0;
    if (engine::GameObject* hub = engine::Find("GameMaster")) gameMasterScript = hub->GetComponent<GameMaster>();
    if (engine::GameObject* save = engine::Find("SaveManeger")) saveManegerScript = save->GetComponent<SaveManeger>();
    // Without the save object the mode is 0, which SetDummyCursorViewPosition treats as a
    // right-hand layout.
    controllerMode = saveManegerScript ? saveManegerScript->OptionSettingValueRead("ControllerFlag") : 0;
    seq = engine::Sequence::Create();
    thisRect = engine::RectTransform::Ensure(gameObject());
    // Zero or less means no touch, so the pointer starts released.
    dummyButtonPushTime = -1;
    pushF = false;
    turnF = true;
    const auto w = static_cast<float>(engine::Screen::Width());
    const auto h = static_cast<float>(engine::Screen::Height());
    // Sorted by size, so the result is the same however the device is held: 1080 x 1920 gives
    // {1920, 1080} here and {1080, 1920} below.
    horizonScreen = {std::max(w, h), std::min(w, h)};
    verticalScreen = {std::min(w, h), std::max(w, h)};
    screenModeFlag = engine::Screen::IsPortrait();
    // Starting equal keeps the first Update from taking the initial orientation for a turn.
    screenModeFlagOld = screenModeFlag;
}

void TutorialPointerMain::Update() {
    // A turn of the device moves the pointer on the frame after it is first seen.
    if (screenModeFlag != screenModeFlagOld) {
        screenModeFlagOld = screenModeFlag;
        DummyCursorPositionChange();
    }
    ScreenCheck();

    dummyButtonPushTime -= engine::Time::DeltaTime();
    if (dummyButtonPushTime > 0) {
        tutorialPointerButton = 1;
    } else {
        tutorialPointerButton = 0;
        // The timer stays below zero after a touch, so pushF limits the release animation to one
        // run per touch. A touch set without pushF ends with no animation.
        if (pushF) {
            ReleaseAnimation();
            pushF = false;
        }
    }

    if (combinationComboStart) CombinationStep();

    // Refreshed before the conversion below, which scales by these two members.
    width = engine::Screen::Width();
    height = engine::Screen::Height();
    tutorialPointerPosition = CanvasToWorldPosition();
}

// --- Conversions -------------------------------------------------------------------------------------

engine::Vector2 TutorialPointerMain::CanvasSize() {
    // The canvas comes from the template's path if that resolves, otherwise from the nearest
    // ancestor with a Canvas, and is then kept in CanvasRect.
    if (!CanvasRect && !canvasRectPath.empty()) engine::ObjectPath::Lazy(this, CanvasRect, canvasRectPath);
    if (!CanvasRect)
        for (engine::Transform* t = transform()->Parent(); t; t = t->Parent())
            if (t->gameObject()->GetComponent<engine::Canvas>()) {
                CanvasRect = engine::RectTransform::Of(t);
                break;
            }
    if (const engine::RectTransform* canvas = CanvasRect.Get()) {
        const engine::Rect r = canvas->rect();
        // An empty rect is passed over, because CanvasToWorldPosition divides by this size.
        if (r.width > 0 && r.height > 0) return {r.width, r.height};
    }
    // No canvas above: canvas units are screen pixels.
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

engine::Vector3 TutorialPointerMain::viewPositionToCanvasPosition(float x, float y, float /*z*/) {
    const engine::Vector2 size = CanvasSize();
    return {x * size.x - size.x / 2, y * size.y - size.y / 2, 0};
}

engine::Vector3 TutorialPointerMain::CanvasToWorldPosition() {
    const engine::Vector2 size = CanvasSize();
    const engine::Vector2 anchor = thisRect ? thisRect->AnchoredPosition() : engine::Vector2{0, 0};
    // Takes off the touch offset, moves the origin from the centre to the corner and scales to
    // pixels. With 100 left after the offset, a canvas 800 wide and a screen 1600 wide: (100 +
    // 400) * 1600 / 800 = 1000.
    workPos.x = (anchor.x - kTouchOffsetX + size.x / 2) * static_cast<float>(width) / size.x;
    workPos.y = (anchor.y - kTouchOffsetY + size.y / 2) * static_cast<float>(height) / size.y;
    workPos.z = 0;
    return workPos;
}

// --- Placement -----------------------------------------------------------------------------------------

void TutorialPointerMain::Place() {
    if (engine::RectTransform* rt = thisRect.Get())
        rt->SetAnchoredPosition(screenModeFlag ? engine::Vector2{curPosV.x, curPosV.y}
                                               : engine::Vector2{curPosH.x, curPosH.y});
}

void TutorialPointerMain::Show(bool on) {
    // Hiding only makes the image transparent; the object stays active, so timers and routines go
    // on.
    if (auto* image = gameObject()->GetComponent<engine::Graphic>()) image->SetColor({1, 1, 1, on ? 1.0f : 0.0f});
}

void TutorialPointerMain::SetDummyCursor(const std::vector<std::string>& command) {
    // Fields 1 to 3 are the landscape position and 4 to 6 the portrait one, in canvas units; field
    // 0 is not read.
    curPosH = {FieldNumber(command, 1), FieldNumber(command, 2), FieldNumber(command, 3)};
    curPosV = {FieldNumber(command, 4), FieldNumber(command, 5), FieldNumber(command, 6)};
    Place();
    Show(true);
}

void TutorialPointerMain::SetDummyCursorViewPosition(const std::vector<std::string>& command) {
    // Read again for each command, so a layout changed since Awake takes effect.
    controllerMode = saveManegerScript ? saveManegerScript->OptionSettingValueRead("ControllerFlag") : 0;
    // Layouts with the stick on the left take the x of the other hand.
    const bool rightHand = controllerMode == 0 || controllerMode == 3;
    // In mode 1, x comes from field 7 for landscape and 8 for portrait, while y still comes from 2
    // and 5.
    curPosH = viewPositionToCanvasPosition(FieldNumber(command, rightHand ? 1 : 7), FieldNumber(command, 2),
                                           FieldNumber(command, 3));
    curPosV = viewPositionToCanvasPosition(FieldNumber(command, rightHand ? 4 : 8), FieldNumber(command, 5),
                                           FieldNumber(command, 6));
    Place();
    Show(true);
    // Removes a tilt left over from an earlier press animation.
    transform()->SetLocalEulerAngles({0, 0, 0});
}

void TutorialPointerMain::DummyCursorOFF() { Show(false); }

void TutorialPointerMain::DummyCursorPositionChange() { Place(); }

// --- Presses ----------------------------------------------------------------------------------------------

void TutorialPointerMain::Tilt(float step) {
    // Each animation takes the sequence over; the one before it plays on by itself.
    seq = engine::Sequence::Create();
    // Lean one way for a step, pause for a step, swing the other way for a step: three steps in
    // all, 0.9 s at kTiltStep. The callers' waits before the touch are matched to this.
    seq.Append(engine::Tween::LocalRotate(transform(), {0, 0, -25}, step));
    seq.Join(engine::Tween::Scale(transform(), 2.0f, step));
    seq.Append(engine::Tween::LocalRotate(transform(), {0, 0, 75}, step).Delay(step));
    seq.Join(engine::Tween::Scale(transform(), 1.0f, step));
}

void TutorialPointerMain::LongPress() {
    seq = engine::Sequence::Create();
    // Four yoyo loops of 0.2 s take 0.8 s and, being an even number, end at the starting scale.
    seq.Append(engine::Tween::Scale(transform(), 2.5f, 0.2f).Loops(4, engine::LoopType::Yoyo));
    seq.Append(engine::Tween::LocalRotate(transform(), {0, 0, -25}, kTiltStep));
    seq.Join(engine::Tween::Scale(transform(), 2.0f, kTiltStep));
    seq.Append(engine::Tween::LocalRotate(transform(), {0, 0, 75}, kTiltStep).Delay(kTiltStep));
    seq.Join(engine::Tween::Scale(transform(), 1.0f, kTiltStep));
}

void TutorialPointerMain::ReleaseAnimation() {
    seq = engine::Sequence::Create();
    seq.Append(engine::Tween::LocalRotate(transform(), {0, 0, 0}, 0.1f));
    seq.AppendInterval(0.4f);
}

void TutorialPointerMain::PushTimeSet(float wait, float t) { StartRoutine(PushTimeSetRTN(wait, t)); }

engine::Routine TutorialPointerMain::PushTimeSetRTN(float wait, float t) {
    co_await engine::Wait(wait);
    // Set together with the timer, with no wait between them; an Update that saw pushF with the
    // timer still run out would play the release at once.
    pushF = true;
    dummyButtonPushTime = t;
}

void TutorialPointerMain::DummyCursorButtonPushStart(float t, std::string animF) {
    if (animF == "true") LongPress();
    // The touch starts at 1.4 s: 0.8 s of pulses, a 0.3 s lean and a 0.3 s pause, just as the
    // swing begins. It comes even when animF is not "true" and nothing is animated.
    PushTimeSet(1.4f, t);
}

void TutorialPointerMain::DummyCursorButtonPushAnimOnly(float /*t*/, std::string animF) {
    if (animF == "true") LongPress();
}

void TutorialPointerMain::DummyCursorButtonPush(float t) {
    Tilt(kTiltStep);
    // Three steps of 0.3 s, so the touch starts when the tilt has finished.
    PushTimeSet(0.9f, t);
}

void TutorialPointerMain::DummyCursorButtonPushfast(float t) {
    Tilt(kFastTiltStep);
    // Two steps of 0.05 s, so the touch starts with the swing.
    PushTimeSet(0.1f, t);
}

// Animation alone: the touch timer is left as it is, so a touch already held is not cut short.
void TutorialPointerMain::DummyCursorButtonPushfastOnly(float /*t*/) { Tilt(kFastTiltStep); }

void TutorialPointerMain::DummyCursorMoveSlide() {
    Tilt(kTiltStep);
    StartRoutine(SlideRTN());
}

engine::Routine TutorialPointerMain::SlideRTN() {
    co_await engine::Wait(0.9);
    pushF = true;
    // Equals the length of the slide: 0.3 + (0.5 + 0.6) + (0.5 + 0.6) = 2.5 s. The callback at its
    // end also drops the touch.
    dummyButtonPushTime = 2.5f;
    // Right, left past the start and back: a held touch that steers both ways.
    engine::Sequence slide = engine::Sequence::Create();
    // The moves are relative and add up: the pointer goes to 60, then -120, then 60 from its
    // start, and rests there until it is placed again.
    slide.Append(engine::Tween::Move(transform(), {60, 0, 0}, 0.3f).Relative());
    slide.Append(engine::Tween::Move(transform(), {-180, 0, 0}, 0.6f).Relative().Delay(0.5f));
    slide.Append(engine::Tween::Move(transform(), {180, 0, 0}, 0.6f).Relative().Delay(0.5f));
    slide.AppendCallback([this] { dummyButtonPushTime = -1; });
    // Ties the slide to this component, whose timer the callback writes.
    slide.Link(this);
}

// --- Dashes ---------------------------------------------------------------------------------------------------

void TutorialPointerMain::DummyCursorDashMove(float Xdistance, float Ydistance) {
    pushF = true;
    // Shorter than the 0.25 s move, so the finger lifts at 0.18 s and the dash starts when the
    // move completes.
    dummyButtonPushTime = kDashPress;
    engine::Tween::Move(transform(), {Xdistance, Ydistance, 0}, kDashMove)
        .Relative()
        .Ease(engine::Ease::Linear)
        .Link(this)
        .OnComplete([this] {
            dummyButtonPushTime = -1;
            if (TapControll* tap = HeroineTap()) tap->DashButtonStart();
        });
    // The direction is given at once, ahead of the dash that the completed move starts.
    if (controller* heroine = Heroine()) {
        heroine->hInput = Xdistance;
        heroine->vInput = Ydistance;
    }
}

void TutorialPointerMain::DummyCursorDashMoveNoAnimation(float Xdistance, float Ydistance) {
    // pushF is not set here, so this touch adds no release animation of its own.
    dummyButtonPushTime = kDashNoAnimationPress;
    // Kept in members for the completion callback; a second call before the move ends replaces the
    // direction of the first.
    dXdistance = Xdistance;
    dYdistance = Ydistance;
    engine::Tween::Move(transform(), {Xdistance, Ydistance, 0}, kDashMove)
        .Relative()
        .Ease(engine::Ease::Linear)
        .Link(this)
        .OnComplete([this] {
            if (controller* heroine = Heroine()) {
                heroine->hInput = dXdistance;
                heroine->vInput = dYdistance;
            }
            // The direction is already set by now; the dash follows 0.15 s later, about 0.4 s
            // after the command.
            StartRoutine(DashEndRTN());
        });
}

engine::Routine TutorialPointerMain::DashEndRTN() {
    co_await engine::Wait(kDashNoAnimationWait);
    dummyButtonPushTime = -1;
    if (TapControll* tap = HeroineTap()) tap->DashButtonStart();
}

void TutorialPointerMain::DummyCursorDashOnly() {
    if (TapControll* tap = HeroineTap()) tap->DashButtonStart();
}

// --- Taps -------------------------------------------------------------------------------------------------------

controller* TutorialPointerMain::Heroine() {
    // Asked of the hub on each call, so a heroine replaced during the lesson is picked up. The
    // result may be null, and the warning is logged once rather than on every tap.
    GameMaster* hub = gameMasterScript.Get();
    controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr;
    if (!heroine)
        engine::Log::Once(engine::LogLevel::Warning, "TutorialPointerMain:heroine",
                          "TutorialPointerMain: no heroine in play for the pointer's taps and dashes");
    return heroine;
}

TapControll* TutorialPointerMain::HeroineTap() {
    controller* heroine = Heroine();
    return heroine ? heroine->gameObject()->GetComponent<TapControll>() : nullptr;
}

void TutorialPointerMain::ComboTap() {
    if (TapControll* tap = HeroineTap()) tap->TutorialCombinationComboAttack();
}

void TutorialPointerMain::DummyCursorSingleAttack() {
    // The touch starts 0.1 s later, but the attack below is triggered immediately.
    DummyCursorButtonPushfast(kFastPress);
    ComboTap();
}

void TutorialPointerMain::DummyCursorSingleAttackOnly() { ComboTap(); }

void TutorialPointerMain::DummyCursorSingleAttackFastOnly() {
    Tilt(kFastTiltStep);
    ComboTap();
}

void TutorialPointerMain::DummyCursorBallegeAttack() {
    DummyCursorButtonPushfast(kFastPress);
    // The press above only opens the barrage; the routine triggers the attacks, kBarrageTaps of
    // them.
    StartRoutine(BarrageRTN(true));
}

void TutorialPointerMain::DummyCursorBallegeAttackTwoHands() {
    DummyCursorButtonPushfastOnly(kFastPress);
    // With false the taps are animated but set no touch, which leaves the timer to another
    // finger's hold.
    StartRoutine(BarrageRTN(false));
}

engine::Routine TutorialPointerMain::BarrageRTN(bool touches) {
    for (int i = 0; i < kBarrageTaps; ++i) {
        // The wait comes first, so the first attack falls one step after the opening press.
        co_await engine::Wait(kBarrageStep);
        if (touches) DummyCursorButtonPushfast(kFastPress);
        else DummyCursorButtonPushfastOnly(kFastPress);
        ComboTap();
    }
}

void TutorialPointerMain::DummyCombinarionComoStart() {
    waitCounter = kCombinationWait;
    combinationComboStart = true;
    // This copy is kept for the whole combination, unlike Heroine(), which asks the hub each time.
    if (GameMaster* hub = gameMasterScript.Get()) playerObjectNowScript = hub->playerObjectNowScript;
    combinationAutoAttackFlag = true;
    combinationAutoAttackOKFlag = true;
    // The opening tap is made here and not counted: the counter starts at 0 for the follow-up taps
    // made in CombinationStep.
    DummyCursorSingleAttack();
    combinationComboCheckCounter = 0;
}

void TutorialPointerMain::CombinationStep() {
    if (!combinationAutoAttackFlag) return;
    controller* heroine = playerObjectNowScript.Get();
    // A missing heroine reads as no marker, so no follow-up tap is made without her.
    const bool marker = heroine && heroine->AttackMarkerCheck();
    if (marker && combinationAutoAttackOKFlag) {
        // The wait runs only while the marker is up and a tap is due; if the marker goes early,
        // the remaining time carries over to the next one.
        waitCounter -= engine::Time::DeltaTime();
        if (waitCounter < 0) {
            waitCounter = kCombinationWait;
            DummyCursorSingleAttackFastOnly();
            // Blocks further taps until the marker has gone, which gives one tap per marker.
            combinationAutoAttackOKFlag = false;
            ++combinationComboCheckCounter;
        }
    } else if (!marker && !combinationAutoAttackOKFlag) {
        // Reached once the tapped marker has gone: either the next tap is allowed or, after
        // kCombinationTaps of them, the combination ends.
        if (combinationComboCheckCounter < kCombinationTaps) {
            combinationAutoAttackOKFlag = true;
        } else {
            combinationAutoAttackFlag = false;
            combinationComboStart = false;
        }
    }
}

// --- Screen rotation --------------------------------------------------------------------------------------------

void TutorialPointerMain::TutorialScreenTurnNG() {
    turnF = false;
    SetAutorotation(false);
}

void TutorialPointerMain::TutorialScreenTurnOK() {
    turnF = true;
    SetAutorotation(true);
}

void TutorialPointerMain::dummytest() { TutorialScreenTurnOK(); }
void TutorialPointerMain::ScreenTurnNG() {}
void TutorialPointerMain::ScreenTurnOK() {}
// Update compares this flag with the old one on its next run, so a turn takes effect there. A
// square screen counts as landscape.
void TutorialPointerMain::ScreenCheck() { screenModeFlag = engine::Screen::Height() > engine::Screen::Width(); }
