/*
 * Runs the pause from the button press to the return to play. A page is a text resource:
 * MenuPartsRead loads its lines, MenuPartsInit turns each into a command, and MenuPartsSetting
 * carries it out, listing the parts it makes in menuSetObject. Page buttons come back through
 * ButtonMethodRun, which calls an operation by name at once or leaves it to Update after a delay.
 * Time stands still meanwhile, so tweens and timers here use unscaled time. PauseTopMenu saves the
 * heroine's tap state and PauseRecover gives it back, with pausing_ keeping the two in pairs.
 */
#include "game/ui/PauseMenuManeger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "engine/services/ScreenCapture.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ItemManeger.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectManeger.h"
#include "game/menus/home/ShareManager.h"
#include "game/player/TapControll.h"
#include "game/player/controller.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/Event3DObjectScript.h"
#include "game/ui/MenuScript.h"
#include "game/ui/PauseButtonReceved.h"
#include "game/ui/PauseButtonScript.h"
#include "game/ui/SystemMessageManeger.h"

// Operations are called by these strings, from the page texts and from methodString and
// dummyMethodString. Renaming one here without its callers leaves CallByName with nothing to run
// but a warning.
ENGINE_REGISTER(PauseMenuManeger) {
    r.Method("MenuPartsRead", &PauseMenuManeger::MenuPartsRead);
    r.Method("MenuPartsInit", &PauseMenuManeger::MenuPartsInit);
    r.Method("MenuButtonAllScaleIn", &PauseMenuManeger::MenuButtonAllScaleIn);
    r.Method("MenuButtonAllScaleOut", &PauseMenuManeger::MenuButtonAllScaleOut);
    r.Method("MenuPartsDestroy", &PauseMenuManeger::MenuPartsDestroy);
    r.Method("MenuPartsPositionChange", &PauseMenuManeger::MenuPartsPositionChange);
    r.Method("ButtonOptionMethodRun", &PauseMenuManeger::ButtonOptionMethodRun);
    r.Method("PauseButtonPush", &PauseMenuManeger::PauseButtonPush);
    r.Method("PauseTopMenu", &PauseMenuManeger::PauseTopMenu);
    r.Method("PauseMenuIn", &PauseMenuManeger::PauseMenuIn);
    r.Method("PauseMenuQit", &PauseMenuManeger::PauseMenuQit);
    r.Method("PauseRecover", &PauseMenuManeger::PauseRecover);
    r.Method("UseItemSelect", &PauseMenuManeger::UseItemSelect);
    r.Method("SoundEffectSettingMenu", &PauseMenuManeger::SoundEffectSettingMenu);
    r.Method("GameExitMenu", &PauseMenuManeger::GameExitMenu);
    r.Method("UseItemSelectButtonPush", &PauseMenuManeger::UseItemSelectButtonPush);
    r.Method("ErrorWindowGetOut", &PauseMenuManeger::ErrorWindowGetOut);
    r.Method("ItemUseEffectStartPause", &PauseMenuManeger::ItemUseEffectStartPause);
    r.Method("PostShareButtonPush", &PauseMenuManeger::PostShareButtonPush);
    r.Method("GameTopMenuReturn", &PauseMenuManeger::GameTopMenuReturn);
    r.Method("pauseOKFlagSet", &PauseMenuManeger::pauseOKFlagSet);
    r.Method("pauseButtonScriptGet", &PauseMenuManeger::pauseButtonScriptGet);
}

namespace {

constexpr const char* kPressSound = "Pickup&Clicks13 - Mono";
constexpr const char* kItemUsedSound = "PowerUp07";
constexpr int kPressChannel = 2;
constexpr float kDestroyShrink = 0.1f;
// A part that pops in spends 0.05 s at scale zero and 0.1 s growing, 0.15 s in all.
constexpr float kPopOut = 0.05f;
constexpr float kPopIn = 0.1f;
constexpr float kScaleInTime = 0.3f;
// Serves as both the length and the delay of the closing shrink, so a pressed button is gone after
// 0.2 + 0.2 = 0.4 s and the others after 0.2 s.
constexpr float kCloseTime = 0.2f;
constexpr float kTurnTime = 0.5f;
constexpr float kVolumeOut = 0.35f;
constexpr float kVolumeIn = 0.2f;
constexpr float kLeaveMapDelay = 1.0f;
constexpr float kInvincible = 999.0f;
// Written like a line of a page: type, template, two positions, operation, button type. As a
// fixImage it goes on the pause canvas itself, and the last two fields are not read. The closing
// line below must name the same template.
constexpr const char* kRefusalLine = "fixImage,SystemDialogMessageBox,0/157/0,0/157/0,dummy,dummy";
constexpr const char* kRefusalClose = "menuPartsDestroy,SystemDialogMessageBox";

// Lets a line have fewer fields than its command reads; a missing one is an empty string. The
// result refers into the vector, so it must not be used after command is cleared or refilled.
const std::string& FieldOr(const std::vector<std::string>& f, size_t i) {
    static const std::string empty;
    return i < f.size() ? f[i] : empty;
}

// The caller adds Unscaled itself, which it needs for the move to run while the time scale is 0.
engine::Tween MoveAnchor(engine::RectTransform* rt, engine::Vector2 to, float seconds) {
    return engine::Tween::AnchorPos(
        rt, [rt] { return rt->AnchoredPosition(); }, [rt](engine::Vector2 v) { rt->SetAnchoredPosition(v); }, to,
        seconds);
}

}  // namespace

// --- Life ----------------------------------------------------------------------------------------------

void PauseMenuManeger::Start() {
    FindManagers();
    FindSceneObjects();
    // The pause button registers itself when it starts, after this.
    parameterCanvas = false;
    // Taking over the current mode here keeps the first Update from seeing a turn of the screen
    // that did not happen.
    screenModeFlagOld = uiManegerScript ? uiManegerScript->screenModeFlag : false;
}

void PauseMenuManeger::FindManagers() {
    gameMasterObj = engine::Find("GameMaster");
    gameMasterScript = gameMasterObj ? gameMasterObj->GetComponent<GameMaster>() : nullptr;
    if (engine::GameObject* o = engine::Find("EffectManeger")) effectManegerScript = o->GetComponent<EffectManeger>();
    if (engine::GameObject* o = engine::Find("AudioManeger")) audioManegerScript = o->GetComponent<AudioManeger>();
    if (engine::GameObject* o = engine::Find("ItemManeger")) ItemManegerScript = o->GetComponent<ItemManeger>();
    // Three of the managers sit on this one object. Only a missing hub or UI manager is logged;
    // the others are tested where they are used, and their part of the work is skipped.
    if (engine::GameObject* o = engine::Find("UIManeger")) {
        uiManegerScript = o->GetComponent<UIManeger>();
        shareManagerScript = o->GetComponent<ShareManager>();
        SystemMessageManegerScript = o->GetComponent<SystemMessageManeger>();
    }
    if (engine::GameObject* o = engine::Find("TranslattionManeger"))
        translattionManeger = o->GetComponent<TranslattionManeger>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    miniMapManeger = engine::Find("MiniMapManeger");
    if (!gameMasterScript) engine::Log::Error("PauseMenuManeger: no GameMaster on the object \"GameMaster\"");
    if (!uiManegerScript) engine::Log::Error("PauseMenuManeger: no UIManeger on the object \"UIManeger\"");
}

// Can be called again at any time, since it only looks for what is not held yet. Without a
// "PauseMenuField" the parts go straight on the pause canvas.
void PauseMenuManeger::FindSceneObjects() {
    if (!pauseMenuCanvasObj) pauseMenuCanvasObj = engine::Find("PauseMenuCanvas");
    if (!menuCanvasObj) menuCanvasObj = engine::Find("PauseMenuField");
    if (!menuCanvasObj) menuCanvasObj = pauseMenuCanvasObj.Get();
    if (!TapEffectObjCamera) TapEffectObjCamera = engine::Find("TapEffectObjCamera");
}

void PauseMenuManeger::Update() {
    // This stands before the parameterCanvas test, so the parts follow a turn of the screen even
    // when no pause button has registered.
    if (UIManeger* ui = uiManegerScript.Get(); ui && ui->screenModeFlag != screenModeFlagOld) {
        screenModeFlagOld = ui->screenModeFlag;
        MenuPartsPositionChange();
    }
    if (!parameterCanvas) return;
    GameMaster* hub = gameMasterScript.Get();
    if (engine::Button* button = pauseButton.Get()) button->SetInteractable(hub && hub->pauseOKFlag);
    const float dt = engine::Time::UnscaledDeltaTime();
    const bool paused = engine::Time::TimeScale() == 0.0f;
    // The timers keep falling below zero while nothing is pending; the flags tell whether a call
    // is due. A due call also waits until the time scale is 0, so none is made while the game is
    // running.
    buttonCommandWaitTime -= dt;
    if (buttonCommandWaitTime < 0 && buttonCallMethodFlag && paused) {
        MenuPartsDestroy();
        SetPauseCanvasInteractable(true);
        // The flag falls before the call because the called operation may set up the next one:
        // UseItemSelectButtonPush raises it again for PauseMenuQit, and clearing it afterwards
        // would lose that.
        buttonCallMethodFlag = false;
        CallByName(methodString);
    }
    dummyCommandWaitTime -= dt;
    if (dummyCommandWaitTime < 0 && dummyCallMethodFlag && paused) {
        dummyCallMethodFlag = false;
        CallByName(dummyMethodString);
    }
}

// --- Canvas ----------------------------------------------------------------------------------------------

engine::CanvasGroup* PauseMenuManeger::PauseCanvasGroup() {
    FindSceneObjects();
    engine::GameObject* canvas = pauseMenuCanvasObj.Get();
    if (!canvas) return nullptr;
    auto* group = canvas->GetComponent<engine::CanvasGroup>();
    // The group is added on first use, so the canvas can be locked even if the scene gave it none.
    return group ? group : canvas->AddComponent<engine::CanvasGroup>();
}

void PauseMenuManeger::SetPauseCanvasInteractable(bool on) {
    if (engine::CanvasGroup* group = PauseCanvasGroup()) group->interactable = on;
}

void PauseMenuManeger::SetPauseCanvasOrder(int order) {
    if (engine::GameObject* canvas = pauseMenuCanvasObj.Get())
        if (auto* c = canvas->GetComponent<engine::Canvas>()) c->sortingOrder = order;
}

void PauseMenuManeger::CallByName(const std::string& method) {
    if (method.empty()) return;
    if (!gameObject()->SendMessage(method))
        engine::Log::Warning("PauseMenuManeger: no operation \"", engine::TextUtil::Escape(method), "\"");
}

// --- The pause reader ---------------------------------------------------------------------------------------

void PauseMenuManeger::MenuPartsRead(std::string menuName) {
    menuScriptName_ = menuName;
    // The old lines go before the new page is looked for, so after a missing page the list is
    // empty and MenuPartsInit only removes the parts of the page before.
    menuInfoData.clear();
    const engine::TextReader script = engine::TextReader::FromResource("UI/" + menuName);
    if (!script.Loaded()) {
        engine::Log::Error("PauseMenuManeger: the pause page \"UI/", engine::TextUtil::Escape(menuName),
                           "\" is missing");
        return;
    }
    for (size_t i = 0; i < script.LineCount(); ++i) menuInfoData.emplace_back(script.Line(i));
}

void PauseMenuManeger::MenuPartsInit() {
    FindSceneObjects();
    if (engine::GameObject* canvas = menuCanvasObj.Get())
        if (auto* group = canvas->GetComponent<engine::CanvasGroup>()) group->interactable = true;
    // The parts of the page before go with it: a page set up again over one still shown would
    // double every button.
    MenuPartsDestroy();
    // A page without its "EOF" ends with its last line.
    for (size_t i = 0; i < menuInfoData.size(); ++i) {
        const std::string& line = menuInfoData[i];
        if (line == "EOF") break;
        command.clear();
        for (std::string_view f : engine::TextUtil::Split(line, ',')) command.emplace_back(f);
        // Empty lines, and lines that begin with a comma, are passed over.
        if (command.empty() || command[0].empty()) continue;
        // No single pop here: each part starts at scale zero and the common scale-in brings it up.
        MenuPartsSetting(false);
        MenuButtonAllScaleIn();
    }
    MenuButtonAllScaleIn();
}

// Runs one line on top of the page that is shown, without clearing it. No common scale-in follows,
// so a new part needs pop set to become visible.
void PauseMenuManeger::RunLine(const std::string& line, bool pop) {
    command.clear();
    for (std::string_view f : engine::TextUtil::Split(line, ',')) command.emplace_back(f);
    MenuPartsSetting(pop);
}

// Sorts the current command by its first field; any word not listed here is taken as the type of a
// part to place. The result is false on every path, and both callers ignore it.
bool PauseMenuManeger::MenuPartsSetting(bool scaleFlag) {
    const std::string& word = FieldOr(command, 0);
    if (word == "menuPartsDestroy") {
        // PlacePart names its copies this way, so "SystemDialogMessageBox" in the line finds
        // "SystemDialogMessageBox(Clone)".
        const std::string target = FieldOr(command, 1) + "(Clone)";
        for (size_t i = 0; i < menuSetObject.size(); ++i) {
            engine::GameObject* o = menuSetObject[i].menuObject.Get();
            if (!o || o->name() != target) continue;
            // Only the first match goes, which is the oldest copy if there are several. Erasing
            // inside the loop works because the loop ends right after it.
            menuSetObject.erase(menuSetObject.begin() + static_cast<long>(i));
            engine::Tween::Scale(o->transform(), workV3zero, kDestroyShrink).Unscaled();
            engine::Destroy(o);
            break;
        }
        return false;
    }
    if (word == "allMenuScaleOut") {
        MenuButtonAllScaleOut("dummy");
        if (GameMaster* hub = gameMasterScript.Get()) hub->waveCommandMode = 3;
        return false;
    }
    if (word == "sePlay") {
        if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(FieldOr(command, 1), workV3zero);
        return false;
    }
    if (word == "3DObject") return Set3DUiObject();
    return PlacePart(scaleFlag);
}

// Reads the fields as type, template, position, second position, operation and button type. The
// references below point into command, so command must stay unchanged until the end of this
// method.
bool PauseMenuManeger::PlacePart(bool scaleFlag) {
    const std::string& type = FieldOr(command, 0);
    const std::string& templateName = FieldOr(command, 1);
    UIManeger* ui = uiManegerScript.Get();
    setParts = ui ? ui->GetPartsObject(templateName) : nullptr;
    if (!setParts) {
        engine::Log::Warning("PauseMenuManeger: no part template \"", engine::TextUtil::Escape(templateName),
                             "\" in the registry; the line is skipped");
        return false;
    }
    FindSceneObjects();
    // The "fix" types hang on the pause canvas itself, the other types on the menu field.
    engine::GameObject* parent =
        type == "fixButton" || type == "fixImage" ? pauseMenuCanvasObj.Get() : menuCanvasObj.Get();
    engine::GameObject* copy = engine::Instantiate(*setParts, parent ? parent->transform() : nullptr);
    if (!copy) return false;
    copy->SetName(templateName + "(Clone)");
    parts = copy;
    // A position that cannot be read becomes 0, 0. Both are kept with the part, because
    // MenuPartsPositionChange needs the other one when the screen turns.
    workV1 = MenuScript::ParsePosition(FieldOr(command, 2)).value_or(engine::Vector2{0, 0});
    workV2 = MenuScript::ParsePosition(FieldOr(command, 3)).value_or(engine::Vector2{0, 0});
    work = MenuObjectData{copy, workV1, workV2, type};
    menuSetObject.push_back(work);
    const bool portrait = ui && ui->screenModeFlag;
    if (auto* rt = engine::RectTransform::Of(copy->transform())) rt->SetAnchoredPosition(portrait ? workV2 : workV1);
    // The part stays invisible until the pop below or MenuButtonAllScaleIn raises its scale.
    copy->transform()->SetLocalScale(workV3zero);
    if (type == "button" || type == "fixButton") {
        if (auto* button = copy->GetComponent<PauseButtonScript>()) {
            // Setting the manager directly spares the button its search by name on the first
            // press.
            button->PauseMenuScript = this;
            button->MethodStringSet(FieldOr(command, 4), FieldOr(command, 5));
            button->ListenToButton();
        } else {
            engine::Log::Warning("PauseMenuManeger: the button part \"", templateName, "\" has no PauseButtonScript");
        }
    }
    if (scaleFlag) {
        // While a sequence is still running, further pops are added to its end, so the parts
        // appear one after another.
        if (!seq.IsActive()) seq = engine::Sequence::Create().Unscaled();
        seq.Append(engine::Tween::Scale(copy->transform(), workV3zero, kPopOut));
        seq.Append(engine::Tween::Scale(copy->transform(), workV3one, kPopIn));
    }
    return false;
}

void PauseMenuManeger::MenuButtonAllScaleIn() {
    for (const MenuObjectData& p : menuSetObject) {
        // 3D objects are left out here, so their scale is not reset to zero; scaling out and
        // destroying do include them.
        if (p.partsType == "3DObject") continue;
        engine::GameObject* o = p.menuObject.Get();
        if (!o) continue;
        o->transform()->SetLocalScale(workV3zero);
        engine::Tween::Scale(o->transform(), workV3one, kScaleInTime).Unscaled();
    }
}

// Shrinks all listed parts, the one called objName later than the rest so that the pressed button
// goes last. Parts from PlacePart end in "(Clone)", so "dummy" matches none of them and they
// shrink together. The list stays filled; only MenuPartsDestroy empties it.
void PauseMenuManeger::MenuButtonAllScaleOut(std::string objName) {
    for (const MenuObjectData& p : menuSetObject) {
        engine::GameObject* o = p.menuObject.Get();
        if (!o) continue;
        if (o->name() == objName) {
            engine::Tween::Scale(o->transform(), workV3zero, kCloseTime).Delay(kCloseTime).Unscaled();
        } else {
            // Halts a scale-in that is still running, which would otherwise pull against the
            // shrink.
            if (p.partsType != "3DObject") engine::Tween::Pause(o->transform());
            engine::Tween::Scale(o->transform(), workV3zero, kCloseTime).Unscaled();
        }
    }
}

void PauseMenuManeger::MenuPartsDestroy() {
    for (const MenuObjectData& p : menuSetObject)
        if (engine::GameObject* o = p.menuObject.Get()) engine::Destroy(o);
    menuSetObject.clear();
}

void PauseMenuManeger::MenuPartsPositionChange() {
    const bool portrait = uiManegerScript && uiManegerScript->screenModeFlag;
    for (const MenuObjectData& p : menuSetObject) {
        engine::GameObject* o = p.menuObject.Get();
        if (!o) continue;
        // The positions stored for a 3D object are only 0, 0, so its own script has to adjust it
        // to the screen.
        if (p.partsType == "3DObject") {
            if (auto* glide = o->GetComponent<Event3DObjectScript>()) glide->Event3DmodelScreenCheck();
            continue;
        }
        if (auto* rt = engine::RectTransform::Of(o->transform()))
            MoveAnchor(rt, portrait ? p.HorizonPosition : p.VertiacalPosition, kTurnTime).Unscaled();
    }
}

bool PauseMenuManeger::Set3DUiObject() {
    UIManeger* ui = uiManegerScript.Get();
    setParts = ui ? ui->GetPartsObject(FieldOr(command, 1)) : nullptr;
    if (!setParts) {
        engine::Log::Warning("PauseMenuManeger: no part template \"", engine::TextUtil::Escape(FieldOr(command, 1)),
                             "\" in the registry; the line is skipped");
        return false;
    }
    Set3DUiObjectSet(setParts);
    return false;
}

// For a caller that already holds the template. The line still replaces command, because
// Make3DUiObject takes its settings from there.
void PauseMenuManeger::Set3DUiObjectOnly(TemplateRef tpl, const std::string& setCommand) {
    command.clear();
    for (std::string_view f : engine::TextUtil::Split(setCommand, ',')) command.emplace_back(f);
    Set3DUiObjectSet(std::move(tpl));
}

void PauseMenuManeger::Set3DUiObjectSet(TemplateRef tpl) {
    if (!tpl) return;
    FindSceneObjects();
    engine::GameObject* copy =
        UIManeger::Make3DUiObject(tpl, command, TapEffectObjCamera.Get(), uiManegerScript.Get(), "PauseMenuManeger");
    // The type set here is what the scaling and turning code recognises a 3D object by; being in
    // the list also gets it destroyed with the page.
    if (copy) menuSetObject.push_back(MenuObjectData{copy, {0, 0}, {0, 0}, "3DObject"});
}

// --- Buttons ---------------------------------------------------------------------------------------------------

void PauseMenuManeger::ButtonMethodRun(const std::string& method_2, const std::string& objName,
                                       const std::string& buttonType) {
    if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay(kPressSound, kPressChannel);
    // The previewed item is fixed at the moment of the press, before any operation runs, and
    // UseItemSelectButtonPush works on that number.
    if (GameMaster* hub = gameMasterScript.Get()) hub->useItemNumber = hub->itemPreviewNumberNow;
    // Stops further presses until an operation, or Update, makes the canvas answer again.
    SetPauseCanvasInteractable(false);
    if (buttonType != "menuScaleOut") {
        // The called operation makes the canvas answer again.
        returnObjName = objName;
        CallByName(method_2);
        return;
    }
    // The "menuScaleOut" way: the page shrinks first, and when kButtonCallDelay has passed Update
    // destroys the parts, unlocks the canvas and calls the method. Only one such call can wait, as
    // a later one overwrites its name and time.
    MenuButtonAllScaleOut(objName);
    methodString = method_2;
    buttonCallMethodFlag = true;
    buttonCommandWaitTime = kButtonCallDelay;
}

void PauseMenuManeger::ButtonOptionMethodRun(std::string methodName) { CallByName(methodName); }

// --- Pausing -----------------------------------------------------------------------------------------------------------

TapControll* PauseMenuManeger::HeroineTap() {
    GameMaster* hub = gameMasterScript.Get();
    engine::GameObject* heroine = hub ? hub->playerObjectNow.Get() : nullptr;
    // Fetched anew on each call, so the tap control belongs to the hub's current player object and
    // is null when there is none.
    tapControllScript = heroine ? heroine->GetComponent<TapControll>() : nullptr;
    return tapControllScript.Get();
}

void PauseMenuManeger::PauseButtonPush() {
    HeroineTap();
    GameMaster* hub = gameMasterScript.Get();
    if (!hub || !hub->pauseOKFlag || hub->pauseFlag) return;
    // Raised at once, although the page comes only after the capture wait, so that a second press
    // in between is turned away above.
    hub->pauseFlag = true;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->MasterVolumeFadeOutPause(kVolumeOut);
    StartRoutine(CaptureAndPause());
}

engine::Routine PauseMenuManeger::CaptureAndPause() {
    // The picture is asked for before the page is built, and the wait gives it time, so it can
    // show the play screen instead of the menu.
    engine::ScreenCapture::Get().CaptureScreenshot(kSharePicture);
    co_await engine::Wait(kCaptureWait);
    PauseTopMenu();
}

// Builds the top page and stops time. PostShareButtonPush also comes here with time already
// stopped, so each step has to bear being repeated.
void PauseMenuManeger::PauseTopMenu() {
    SetPauseCanvasInteractable(true);
    GameMaster* hub = gameMasterScript.Get();
    // While this is down, Update keeps the pause button from answering and PauseButtonPush returns
    // early.
    if (hub) hub->pauseOKFlag = false;
    if (UIManeger* ui = uiManegerScript.Get()) {
        ui->MenuCanvasAccessOFF();
        ui->ParameterCanvasAccessOFF();
    }
    PauseMenuIn();
    // The lock state is saved once per pause: a page set up again keeps the one from before the pause.
    if (!pausing_)
        if (TapControll* tap = HeroineTap()) tap->TapFlagOFFGet();
    pausing_ = true;
    SetPauseCanvasOrder(kPausedSortingOrder);
    engine::Time::SetTimeScale(0);
}

void PauseMenuManeger::PauseMenuIn() {
    if (engine::GameObject* maps = miniMapManeger.Get())
        if (auto* mini = maps->GetComponent<MiniMapManeger>()) mini->MiniMapOFF();
    if (SaveManeger* save = saveManegerScript.Get()) save->EffectInitialize();
    ReadAndRun(kTopPage);
}

void PauseMenuManeger::ReadAndRun(const char* page) {
    MenuPartsRead(page);
    MenuPartsInit();
}

// Parts still in the list are only shrunk here and destroyed when the next page is set up. When
// Update makes this call it has already destroyed them.
void PauseMenuManeger::PauseMenuQit() {
    if (GameMaster* hub = gameMasterScript.Get()) hub->pauseOKFlag = false;
    engine::Time::SetTimeScale(1);
    MenuButtonAllScaleOut("dummy");
    PauseRecover();
}

void PauseMenuManeger::PauseRecover() {
    if (SaveManeger* save = saveManegerScript.Get()) save->EffectInitialize();
    if (AudioManeger* audio = audioManegerScript.Get()) {
        audio->AudioVolumeInit();
        audio->MasterVolumeFadeInPause(kVolumeIn);
    }
    if (UIManeger* ui = uiManegerScript.Get()) ui->MenuCanvasAccessON();
    SetPauseCanvasOrder(0);
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->pauseImagePushFlag = false;
    // The tap state is given back only if a pause saved it; without this test a second call would
    // recover a state nobody had saved.
    if (pausing_)
        if (TapControll* tap = HeroineTap()) tap->TapFlagRecover();
    pausing_ = false;
    if (hub) {
        // Both flags must be reset for the next pause: PauseButtonPush needs pauseOKFlag up and
        // pauseFlag down.
        hub->pauseOKFlag = true;
        hub->pauseFlag = false;
    }
    if (UIManeger* ui = uiManegerScript.Get()) ui->ParameterCanvasAccessON();
    engine::Time::SetTimeScale(1);
    if (engine::GameObject* maps = miniMapManeger.Get())
        if (auto* mini = maps->GetComponent<MiniMapManeger>()) mini->MiniMapON();
}

void PauseMenuManeger::UseItemSelect() { ReadAndRun(kItemPage); }
void PauseMenuManeger::SoundEffectSettingMenu() { ReadAndRun(kSoundPage); }
void PauseMenuManeger::GameExitMenu() { ReadAndRun(kExitPage); }

void PauseMenuManeger::UseItemSelectButtonPush() {
    GameMaster* hub = gameMasterScript.Get();
    ItemManeger* items = ItemManegerScript.Get();
    if (!hub || !items) return;
    const int id = hub->useItemNumber;
    const std::string message = items->ItemUseCallMethodCheck(id);
    // An empty answer from the check means that the item can be used; any other text is the reason
    // for the refusal, shown below.
    if (message.empty()) {
        items->PauseItemUseEffect();
        MenuButtonAllScaleOut(returnObjName);
        // Play resumes through Update once kItemResumeDelay has passed. Time stays stopped until
        // then, which that delayed call depends on.
        methodString = "PauseMenuQit";
        buttonCallMethodFlag = true;
        buttonCommandWaitTime = kItemResumeDelay;
        items->ItemUseCallMethod(id);
        items->ItemUse(id, 1);
        if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(kItemUsedSound, workV3zero);
        return;
    }
    if (SystemMessageManeger* messages = SystemMessageManegerScript.Get()) {
        // The old text is cleared first, so the box holds just the heading and the reason.
        messages->systemMessageText.clear();
        TranslattionManeger* tr = translattionManeger.Get();
        messages->SystemMessageSet(tr ? tr->TranslationMessageToLocal("メッセージ") : std::string("メッセージ"));
        messages->SystemMessageSet(message);
    }
    RunLine(kRefusalLine, true);
    // The refusal has a timer of its own, apart from the one for buttons. The page stays on
    // screen, and ErrorWindowGetOut takes away only the box.
    dummyMethodString = "ErrorWindowGetOut";
    dummyCallMethodFlag = true;
    dummyCommandWaitTime = kRefusalShown;
}

void PauseMenuManeger::ErrorWindowGetOut() {
    RunLine(kRefusalClose, false);
    // The press that led to the refusal had locked the canvas, so the page would stay dead without
    // this.
    SetPauseCanvasInteractable(true);
}

void PauseMenuManeger::ItemUseEffectStartPause() {}

void PauseMenuManeger::PostShareButtonPush() {
    if (ShareManager* share = shareManagerScript.Get()) share->OnShare();
    // The top page saves the lock state again: the one from before the pause, then locks.
    if (pausing_)
        if (TapControll* tap = HeroineTap()) tap->TapFlagRecover();
    // Lowered so that PauseTopMenu takes its saving branch again; left up, the tap control would
    // stay unlocked after the recovery above.
    pausing_ = false;
    PauseTopMenu();
}

void PauseMenuManeger::GameTopMenuReturn() {
    GameMaster* hub = gameMasterScript.Get();
    if (hub) hub->pauseOKFlag = false;
    // The game runs on from here until the map is left, so the heroine is made invincible and her
    // taps are locked for that time.
    if (controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr)
        heroine->playerInvincibleTime = kInvincible;
    if (TapControll* tap = HeroineTap()) {
        tap->TapNGflagSet();
        tap->DummyPointerOFF();
    }
    if (UIManeger* ui = uiManegerScript.Get()) {
        ui->menuCommandMode = 0;
        ui->MenuButtonAllScaleOut("dummy");
    }
    // Time has to run before the routine starts, because it waits for the game to raise
    // SpecialMoveReadyFlag.
    engine::Time::SetTimeScale(1);
    StartRoutine(LeaveWhenSpecialMoveEnds());
}

engine::Routine PauseMenuManeger::LeaveWhenSpecialMoveEnds() {
    // A special move in progress finishes first.
    while (gameMasterScript && !gameMasterScript->SpecialMoveReadyFlag) co_await engine::NextFrame();
    if (UIManeger* ui = uiManegerScript.Get()) ui->GameOverExitButtonPush();
    if (AudioManeger* audio = audioManegerScript.Get()) audio->AllAudioSourceStop();
    co_await engine::Wait(kLeaveMapDelay);
    // The walked map is saved under the name of the current tower and area, one second after the
    // exit was asked for.
    if (GameMaster* hub = gameMasterScript.Get())
        if (SaveManeger* save = saveManegerScript.Get()) save->WalkMinimapDataSave(hub->NowPlayTowerAndAreaNameGet());
    // PauseButtonPush faded the master volume out, and leaving this way does not pass through
    // PauseRecover, so the volume is brought back here.
    if (AudioManeger* audio = audioManegerScript.Get()) audio->MasterVolumeFadeInPause(kVolumeIn);
    pausing_ = false;
}

void PauseMenuManeger::pauseOKFlagSet() {
    if (GameMaster* hub = gameMasterScript.Get()) hub->pauseOKFlag = true;
}

// Called by the pause button from its own Start. It looks the button up by name and opens the part
// of Update behind parameterCanvas, so no delayed call runs before this.
void PauseMenuManeger::pauseButtonScriptGet() {
    engine::GameObject* top = engine::Find("TopSettingButton");
    pauseButtonScript = top ? top->GetComponent<PauseButtonReceved>() : nullptr;
    pauseButton = top ? top->GetComponent<engine::Button>() : nullptr;
    parameterCanvas = true;
}
