// The menu-script interpreter: reading a script, the first run of its lines,
// the continuation after waits, the 46 command words, the typewriter message
// and its skip, and the press of a menu button.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/player/TapControll.h"
#include "game/ui/TutorialPointerMain.h"
#include "game/player/controller.h"
#include "game/ui/MenuScript.h"
#include "game/ui/UIManeger.h"

// Runs menu scripts line by line and lets them pause. MenuPartsRead loads and checks the lines,
// MenuPartsInit runs them from the top, and MenuPartsCommandRun counts the wait down and resumes
// the run. The place is kept in menuCommandIndex, and menuCommandMode is 1 while a run is waiting
// and 0 when it has ended. Each line is split into the shared command fields, then either run as a
// word or placed as a part. Buttons and the word "method" call operations by name, which may load
// another script in the middle of a run.
ENGINE_REGISTER(UIManeger) {
    r.Method("MenuPartsRead", &UIManeger::MenuPartsRead);
    r.Method("MenuPartsInit", &UIManeger::MenuPartsInit);
    r.Method("MenuPartsCommandRun", &UIManeger::MenuPartsCommandRun);
    r.Method("MenuPartsCommandGet", &UIManeger::MenuPartsCommandGet);
    r.Method("UImenuNextCommandGet", &UIManeger::UImenuNextCommandGet);
    r.Method("MessageSkipButtonPush", &UIManeger::MessageSkipButtonPush);
    r.Method("ButtonOptionMethodRun", &UIManeger::ButtonOptionMethodRun);
    r.Method("NextMenu", &UIManeger::NextMenu);
}

namespace {

// Gives the buttons time to shrink away before the next operation runs.
constexpr float kNextMenuDelay = 0.6f;
constexpr const char* kPressSound = "Pickup&Clicks13 - Mono";

// A missing or unreadable field counts as 0, so a wait without a number ends at the next frame in
// which time moves on.
float Number(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? MenuScript::ParseNumber(f[i]).value_or(0.0f) : 0.0f;
}
// A missing or unreadable field gives -1 here, not 0, so the callers' range tests reject it
// instead of using the first slot or balloon.
int Whole(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? MenuScript::ParseInt(f[i]).value_or(-1) : -1;
}
// Returns a reference, so the empty text must be static to outlive the call.
const std::string& FieldOr(const std::vector<std::string>& f, size_t i) {
    static const std::string empty;
    return i < f.size() ? f[i] : empty;
}

// Returns null if the object, the child or its text component is missing, so callers need one test
// for all three.
engine::Text* TextOfChild(engine::GameObject* o, const char* child) {
    if (!o) return nullptr;
    engine::Transform* t = o->transform()->Find(child);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// --- Reading --------------------------------------------------------------------------------------

void UIManeger::MenuPartsRead(std::string menuName) {
    // No pausing while a menu is being shown; closing the menu allows it again.
    if (gameMasterScript) gameMasterScript->pauseOKFlag = false;
    menuScriptName_ = menuName;
    // Tells a run still in progress that its lines have been replaced. It is raised before
    // loading, so the older run ends even when the new script is missing.
    ++scriptGeneration_;
    // Cleared before the load: after a missing script the list is empty, and MenuPartsInit then
    // ends at once instead of showing the previous menu.
    menuInfoData.clear();
    badLines_.clear();
    scriptDamaged_ = false;
    const engine::TextReader reader = engine::TextReader::FromResource("UI/" + menuName);
    if (!reader.Loaded()) {
        engine::Log::Error("UIManeger: the menu script \"UI/", engine::TextUtil::Escape(menuName), "\" is missing");
        return;
    }
    menuInfoData.reserve(reader.LineCount());
    // The lines are copied because the reader goes away when this method returns.
    for (size_t i = 0; i < reader.LineCount(); ++i) menuInfoData.emplace_back(reader.Line(i));
    const MenuScript check = MenuScript::Check(reader);
    for (const MenuScript::Problem& p : check.Problems()) reader.Warn(p.line, p.message);
    // Indexed like menuInfoData. RunLines skips the marked lines and still runs the rest, so one
    // bad line does not stop the menu.
    badLines_ = check.BadLines();
    scriptDamaged_ = check.ErrorCount() > 0;
}

std::string UIManeger::ScriptWhere(int index) const {
    return engine::TextReader::Where(engine::StrCat("UI/", menuScriptName_), static_cast<std::size_t>(index));
}

// --- Running --------------------------------------------------------------------------------------

void UIManeger::MenuPartsInit() {
    // Has to come before the lines run, since MessageSkipNG in the script may turn it off.
    // ButtonMethodRun also ignores presses while it is false, so a value left by the last script
    // would block this menu's buttons.
    if (BlackBoard* board = Board()) board->tutorialSkipFlag = true;
    MenuCanvasAccessON();
    menuCommandIndex = 0;
    // Forgets the previous script's parts, so balloon numbers in setMessage refer to balloons
    // placed by this run.
    menuSetObject.clear();
    balloonObj.clear();
    RunLines(true);
}

void UIManeger::MenuPartsCommandRun() {
    // Waits count game time: they stand still while the game is paused.
    waitNextTime -= engine::Time::DeltaTime();
    // The wait must fall below zero. A wait of 0.5 with frames of 0.2 goes to 0.3, 0.1 and -0.1,
    // and resumes on the third frame. In mode 0 the count goes on falling without effect.
    if (waitNextTime < 0 && menuCommandMode == 1) MenuPartsCommandGet();
}

void UIManeger::MenuPartsCommandGet() { RunLines(false); }

// Runs lines until one asks to wait, the script ends, or another script takes over. The first run
// also scales the buttons in after its lines; a continuation passes true as the scale flag to the
// parts it places instead.
void UIManeger::RunLines(bool first) {
    // A line may open another script at once (an operation that reads and runs one): that run
    // carries on with the new script, and this one, whose lines are gone, ends here. Scripts
    // that open each other that way without end are cut off.
    constexpr int kNestedRunLimit = 8;
    // Eight runs may be nested; the ninth is refused and the mode set to 0, so nothing resumes it.
    if (runDepth_ >= kNestedRunLimit) {
        engine::Log::Error(ScriptWhere(menuCommandIndex), ": menu scripts open each other without end; the run stops");
        menuCommandMode = 0;
        return;
    }
    // Remembered so that a change after a line shows that the script was replaced, even by one
    // with the same name.
    const uint64_t generation = scriptGeneration_;
    // Lowers the depth on every way out, including the early return after a script change.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(runDepth_);
    for (;;) {
        // A script without "EOF" (or whose "EOF" carries a carriage return) ends at its last line.
        if (menuCommandIndex < 0 || menuCommandIndex >= static_cast<int>(menuInfoData.size())) {
            menuCommandMode = 0;
            break;
        }
        // This reference points into menuInfoData, which a nested MenuPartsRead clears, so the
        // line must not be used after MenuPartsSetting.
        const std::string& line = menuInfoData[menuCommandIndex];
        if (static_cast<size_t>(menuCommandIndex) < badLines_.size() && badLines_[menuCommandIndex]) {
            ++menuCommandIndex;  // reported when the script was read
            continue;
        }
        // The fields are split at every comma with no quoting, so a message text ends at its first
        // comma. The word handlers read their arguments from here.
        command.clear();
        for (std::string_view f : engine::TextUtil::Split(line, ',')) command.emplace_back(f);
        // The first run ends at a line whose first field is "EOF", the continuation at the line "EOF".
        if (first ? command[0] == "EOF" : line == "EOF") {
            menuCommandMode = 0;
            break;
        }
        const bool stop = MenuPartsSetting(!first);
        // Leaves without touching the index or the mode, because both now belong to the new
        // script.
        if (scriptGeneration_ != generation) return;
        if (stop) {
            // The index still points at the waiting line here; the step after the loop moves it
            // on. A wait at index 4 therefore resumes at 5.
            menuCommandMode = 1;
            break;
        }
        ++menuCommandIndex;
        if (first) MenuButtonAllScaleIn();
    }
    ++menuCommandIndex;
    if (first) MenuButtonAllScaleIn();
}

// A first field that is not a command word is taken as the kind of part to place. Returns true
// when the run has to wait.
bool UIManeger::MenuPartsSetting(bool scaleFlag) {
    if (command.empty()) return false;
    const int word = MenuScript::WordNumber(command[0]);
    if (word < 0) return PlacePart(scaleFlag);
    return RunWord(word, scaleFlag);
}

// Sends the call by method name, for words with at most one argument. The pointer object is looked
// up again while the stored reference is empty, and its absence is logged once, not for every
// line.
void UIManeger::PointerCall(const std::string& method, const engine::MessageArg& arg) {
    if (!dummyPointerObj) dummyPointerObj = engine::Find("TutorialPointer");
    if (engine::GameObject* pointer = dummyPointerObj.Get()) pointer->SendMessage(method, arg);
    else
        engine::Log::Once(engine::LogLevel::Warning, "UIManeger:TutorialPointer",
                          "UIManeger: no object \"TutorialPointer\" for the tutorial words");
}

// Returning true stops the run until waitNextTime falls below zero; returning false goes straight
// on to the next line.
bool UIManeger::RunWord(int word, bool scaleFlag) {
    using W = MenuScript::Word;
    GameMaster* hub = gameMasterScript.Get();
    TutorialPointerMain* pointer = nullptr;
    if (!dummyPointerObj) dummyPointerObj = engine::Find("TutorialPointer");
    if (engine::GameObject* p = dummyPointerObj.Get()) pointer = p->GetComponent<TutorialPointerMain>();
    const std::string where = ScriptWhere(menuCommandIndex);
    // For calls that need several arguments or the whole field list, which go to the component
    // directly.
    auto pointerDirect = [&](auto&& call) {
        if (pointer) call(*pointer);
        else engine::Log::Warning(where, ": no tutorial pointer for \"", command[0], "\"");
    };
    switch (word) {
        case W::setFreeMessage: {
            const int slot = Whole(command, 1);
            // A slot outside the list is ignored without a warning.
            if (slot >= 0 && slot < static_cast<int>(freeMessage.size())) freeMessage[slot] = FieldOr(command, 2);
            return false;
        }
        case W::waitNextTime: waitNextTime = Number(command, 1); return true;
        case W::setDummyCursor: pointerDirect([&](TutorialPointerMain& p) { p.SetDummyCursor(command); }); return false;
        case W::setDummyCursorViewPostion:
            pointerDirect([&](TutorialPointerMain& p) { p.SetDummyCursorViewPosition(command); });
            return false;
        case W::menuPartsDestroy: MenuPartsDestroy(); return false;
        case W::ParameterCanvasAccessOFF: ParameterCanvasAccessOFF(); return false;
        case W::ParameterCanvasAccessON: ParameterCanvasAccessON(); return false;
        case W::appStartCheck:
            // RunLines adds one more after this word, so the run goes on kAppStartSkip + 1 lines
            // below it. With a play count of 1 the lines in between are run.
            if (playCounterStatic != 1) menuCommandIndex += MenuScript::kAppStartSkip;
            return false;
        // In a script of 10 lines, at index 3 this gives max(3, 8) = 8; RunLines then steps to 9,
        // the last line, where "EOF" ends the run.
        case W::commandStop:
            menuCommandMode = 0;
            // To the line before the last ("EOF" ends the run next); never back to earlier lines,
            // which a script without its "EOF" would run again for ever.
            menuCommandIndex = std::max(menuCommandIndex, static_cast<int>(menuInfoData.size()) - 2);
            return false;
        case W::allMenuScaleOutBattle: MenuButtonAllScaleOut("dummy"); return false;
        // Beyond shrinking the buttons as allMenuScaleOutBattle does, this sets the wave mode to
        // wait for an empty field and puts the tutorial pointer away.
        case W::allMenuScaleOut:
            MenuButtonAllScaleOut("dummy");
            if (hub) hub->waveCommandMode = GameMaster::kWaveAwaitEmptyField;
            if (TapControll* tap = HeroineTap()) tap->DummyPointerOFF();
            PointerCall("DummyCursorOFF");
            return false;
        case W::allMenuScaleOutNext:
            MenuButtonAllScaleOut("dummy");
            AllMenuScaleOutNextMenu(FieldOr(command, 1));
            return false;
        // The operation may read and run another script; RunLines notices this by the generation
        // and ends the present run.
        case W::method: CallOperation(FieldOr(command, 1), where); return false;
        case W::TapControllNG:
            if (TapControll* tap = HeroineTap()) tap->TapNGflagSet();
            return false;
        case W::TapControllOK:
            if (TapControll* tap = HeroineTap()) tap->TapOKflagSet();
            return false;
        // Releases ResultMenuInitEventWait, which holds the way out of the result while this flag
        // is true.
        case W::resultEventWiatFlagFalse:
            if (BlackBoard* board = Board()) board->resultEventWiatFlag = false;
            return false;
        case W::DummyCursorButtonPushStart:
            pointerDirect(
                [&](TutorialPointerMain& p) { p.DummyCursorButtonPushStart(Number(command, 1), FieldOr(command, 2)); });
            return false;
        case W::DummyCursorButtonPushAnimOnly:
            pointerDirect([&](TutorialPointerMain& p) {
                p.DummyCursorButtonPushAnimOnly(Number(command, 1), FieldOr(command, 2));
            });
            return false;
        case W::DummyCursorButtonPushfastOnly:
            PointerCall("DummyCursorButtonPushfastOnly", Number(command, 1));
            return false;
        case W::DummyCursorDashMove:
            pointerDirect(
                [&](TutorialPointerMain& p) { p.DummyCursorDashMove(Number(command, 1), Number(command, 2)); });
            return false;
        case W::DummyCursorDashMoveNoAnimation:
            pointerDirect([&](TutorialPointerMain& p) {
                p.DummyCursorDashMoveNoAnimation(Number(command, 1), Number(command, 2));
            });
            return false;
        case W::DummySpecialMoveGaugeInit:
            // One stock of the special gauge; the run goes on in the next frame.
            if (controller* heroine = hub ? hub->playerObjectNowScript.Get() : nullptr) heroine->ChargeGaugeSet(333.0f);
            else engine::Log::Warning(where, ": no heroine in play for \"", command[0], "\"");
            return true;
        case W::DummyHitChainBoard: CallOperation("HitComboBoardDummyIn", where); return false;
        // Besides showing the board, sets the area level to the player's base level.
        case W::DummyKillBoard:
            CallOperation("KillBoardDummyIn", where);
            if (hub && levelManegerScript) hub->towerAreaLevel = levelManegerScript->playerBaseLavel;
            return false;
        // Blocks more than the message skip: ButtonMethodRun also refuses presses until
        // MessageSkipOK or a new MenuPartsInit sets the flag again.
        case W::MessageSkipNG:
            if (BlackBoard* board = Board()) board->tutorialSkipFlag = false;
            return false;
        case W::MessageSkipOK:
            if (BlackBoard* board = Board()) board->tutorialSkipFlag = true;
            return false;
        // These words are sent on as they are written, so each must match the name of a method on
        // the pointer object.
        case W::DummyCursorMoveSlide:
        case W::DummyCursorDashOnly:
        case W::DummyCursorSingleAttack:
        case W::DummyCursorSingleAttackOnly:
        case W::DummyCombinarionComoStart:
        case W::DummyCursorBallegeAttack:
        case W::DummyCursorBallegeAttackTwoHands:
        case W::TutorialScreenTurnNG:
        case W::TutorialScreenTurnOK: PointerCall(command[0]); return false;
        case W::TutorialSuccessButton: {
            // The button is created once and used again while it exists, so repeating the word
            // does not stack buttons.
            if (!tutorialSuccessButtonObj) {
                if (!tutorialSuccessButton) {
                    engine::Log::Warning(where, ": the template \"UI/TutorialSuccessButton\" is missing");
                    return false;
                }
                // Looks for the canvas first, since the new button is placed under it.
                FindSceneObjects();
                tutorialSuccessButtonObj =
                    engine::Instantiate(*tutorialSuccessButton, menuCanvasObj ? menuCanvasObj->transform() : nullptr);
            }
            // The presence of a second field is enough; its text is not read.
            if (command.size() > 1) {
                // The flag lives on the button's own component; set it the way the template would.
                bool set = false;
                // Every component with a field of this name is set, and one success is enough to
                // avoid the warning.
                for (const auto& c : tutorialSuccessButtonObj->components())
                    if (const auto* f = engine::TypeRegistry::Get().FindField(*c, "battleAttributeFlag")) {
                        std::string error;
                        set |= (*f)(*c, nlohmann::json(true), error);
                    }
                if (!set) engine::Log::Warning(where, ": the tutorial success button has no battleAttributeFlag");
            }
            return false;
        }
        case W::enemyPopUpCommand:
            if (hub) hub->EnemyPopUpCommand(command);
            return false;
        // Puts the text of field 3 into the balloon at once, without reveal, wait or translation;
        // setMessage is the timed form.
        case W::setMessagePlane: {
            const int b = Whole(command, 1);
            engine::GameObject* balloon =
                b >= 0 && b < static_cast<int>(balloonObj.size()) ? balloonObj[b].Get() : nullptr;
            if (engine::Text* text = TextOfChild(balloon, "EventBallonText")) text->SetText(FieldOr(command, 3));
            else engine::Log::Warning(where, ": balloon ", b, " is not shown");
            return false;
        }
        case W::setMessage:
            // Field 2 is both the reveal time and the wait, so "3" reveals the text over 3 seconds
            // and resumes when they have passed. The wait holds even if the balloon is missing.
            Typewriter();
            waitNextTime = Number(command, 2);
            return true;
        case W::sePlay:
            if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(FieldOr(command, 1), {0, 0, 0});
            return false;
        case W::voicePlay:
            if (AudioManeger* audio = audioManegerScript.Get()) audio->SEPlay(FieldOr(command, 1), 0);
            return false;
        case W::bgmVolumeSet:
            if (AudioManeger* audio = audioManegerScript.Get()) audio->BgmVolumeSet(Number(command, 1));
            return false;
        case W::bgmVolumeRecover:
            if (AudioManeger* audio = audioManegerScript.Get()) audio->BgmVolumeRecover();
            return false;
        case W::ObjectAnimSet3D: {
            // Parts made from a template carry this suffix in their name, while the script gives
            // the plain name.
            const std::string target = FieldOr(command, 1) + "(Clone)";
            engine::GameObject* model = nullptr;
            // This menu's own parts are searched before the whole scene, so an object of the same
            // name elsewhere is not animated by mistake.
            for (const MenuObjectData& p : menuSetObject)
                if (engine::GameObject* o = p.menuObject.Get(); o && o->name() == target) {
                    model = o;
                    break;
                }
            if (!model) model = engine::Find(target);
            engine::Animator* anim = model ? model->GetComponentInChildren<engine::Animator>() : nullptr;
            if (anim) anim->SetTrigger(FieldOr(command, 2));
            else engine::Log::Warning(where, ": no animated 3D part \"", target, "\"");
            // The wait applies even when no model was found, so the timing of the following lines
            // does not change.
            waitNextTime = Number(command, 3);
            return true;
        }
        // Whether the run waits after placing the object is decided by Set3DUiObject.
        case W::Object3D: return Set3DUiObject();
        // Listed as a command word, yet placed like any other part.
        case W::setBalloon: return PlacePart(scaleFlag);
        default: return false;
    }
}

// Writes field 3 into the balloon numbered in field 1 and reveals it over the time in field 2.
// MessageSkipButtonPush can finish that reveal early.
void UIManeger::Typewriter() {
    const std::string where = ScriptWhere(menuCommandIndex);
    const int b = Whole(command, 1);
    engine::GameObject* balloon = b >= 0 && b < static_cast<int>(balloonObj.size()) ? balloonObj[b].Get() : nullptr;
    engine::Text* text = TextOfChild(balloon, "EventBallonText");
    if (!text) {
        engine::Log::Warning(where, ": balloon ", b, " is not shown; no message");
        return;
    }
    // The reveal component is added at the first message and used again for later ones in the same
    // balloon.
    auto* reveal = text->gameObject()->GetComponent<engine::TextReveal>();
    if (!reveal) reveal = text->gameObject()->AddComponent<engine::TextReveal>();
    reveal->duration = Number(command, 2);
    // Back to zero before the new text goes in; otherwise a balloon used twice would keep the
    // finished reveal of its last message.
    reveal->SetProgress(0);
    reveal->Restart();
    text->SetText("");
    const std::string& source = FieldOr(command, 3);
    const GameMaster* hub = gameMasterScript.Get();
    // "A/B" is shown on two lines here. Other countries, and a missing hub, get the translation,
    // which is looked up with the source text unchanged, slashes included.
    if (hub && hub->country == 1) {
        // Japanese keeps the script's own text; '/' breaks its lines.
        std::string shown = source;
        std::replace(shown.begin(), shown.end(), '/', '\n');
        text->SetText(shown);
    } else {
        text->SetText(ManegerLinks::Translate(translattionManeger, source));
    }
}

// Ends the present wait: the next MenuPartsCommandRun finds a value below zero and resumes if the
// mode is 1.
void UIManeger::UImenuNextCommandGet() { waitNextTime = -1; }

void UIManeger::MessageSkipButtonPush() {
    const BlackBoard* board = Board();
    if (!board || !board->tutorialSkipFlag) return;
    FindSceneObjects();
    // Turns input back on for the canvas, which ButtonMethodRun switches off when a menu shrinks
    // away.
    if (engine::GameObject* canvas = menuCanvasObj.Get())
        if (auto* group = canvas->GetComponent<engine::CanvasGroup>()) group->interactable = true;
    bool revealing = false;
    // All balloons still revealing are completed by the same press, so the next press can move the
    // script on.
    for (const ObjectRef& b : balloonObj) {
        engine::Text* text = TextOfChild(b.Get(), "EventBallonText");
        auto* reveal = text ? text->gameObject()->GetComponent<engine::TextReveal>() : nullptr;
        if (reveal && reveal->progress() != 1.0f) {
            reveal->SetProgress(1.0f);
            revealing = true;
        }
    }
    // A first press completes the text, a second one goes on.
    if (revealing) return;
    // Same effect as UImenuNextCommandGet; the voice stops with it so that it does not run on into
    // the next message.
    waitNextTime = -1;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->MessageVoiceStop();
}

// --- Buttons and calls by name ------------------------------------------------------------------------

bool UIManeger::CallOperation(const std::string& operation, const std::string& where) {
    bool any = false;
    // Calls the operation on every component of this object that has it, not just the first, and
    // passes no arguments. A name found nowhere is logged with the place and gives false.
    for (const auto& c : gameObject()->components())
        if (engine::HasMethod(*c, operation)) {
            any = true;
            engine::CallMethod(*c, operation, {});
        }
    if (!any)
        engine::Log::Warning(where.empty() ? std::string("UIManeger") : where, ": no operation \"",
                             engine::TextUtil::Escape(operation), "\" on the object \"", name(), "\"");
    return any;
}

// Runs the operation at once, or for "menuScaleOut" after the buttons have shrunk away. A press is
// ignored while tutorialSkipFlag is false; without a board it is accepted.
void UIManeger::ButtonMethodRun(const std::string& methodString, const std::string& objName,
                                const std::string& buttonType, const std::string& where) {
    const BlackBoard* board = Board();
    if (board && !board->tutorialSkipFlag) return;
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(kPressSound, workV3);
    if (buttonType != "menuScaleOut") {
        CallOperation(methodString, where);
        return;
    }
    // Taken at the moment of the press, before the delay, so a later change of the preview does
    // not change the item used.
    if (GameMaster* hub = gameMasterScript.Get()) hub->useItemNumber = hub->itemPreviewNumberNow;
    FindSceneObjects();
    // Input is switched off during the shrinking, so a second press cannot start another delayed
    // operation.
    if (engine::GameObject* canvas = menuCanvasObj.Get())
        if (auto* group = canvas->GetComponent<engine::CanvasGroup>()) group->interactable = false;
    MenuButtonAllScaleOut(objName);
    StartRoutine(NextMenuFrom(methodString, where));
}

void UIManeger::ButtonOptionMethodRun(std::string methodName) { CallOperation(methodName, {}); }

// For callers by name, who have no script line to give; a warning then names UIManeger instead.
engine::Routine UIManeger::NextMenu(std::string methodString) { return NextMenuFrom(std::move(methodString), {}); }

// Both texts are taken by value because the routine goes on after its caller has returned and its
// strings are gone.
engine::Routine UIManeger::NextMenuFrom(std::string methodString, std::string where) {
    co_await engine::Wait(kNextMenuDelay);
    CallOperation(methodString, where);
}
