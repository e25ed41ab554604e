#pragma once
// The pause menu's manager, on the object "PauseMenuManeger". The HUD's pause
// button ("TopSettingButton") stops the game (time scale 0, input locked with
// the lock state saved) and opens the pause pages: the play's board with SP,
// item use, sound settings, share, leave and resume. It reads its pages with a
// reduced form of the menu-script format (no waits, four words), takes its part
// templates from the UI manager's registry and animates on unscaled time.
// Delayed calls of its buttons fire only while the game is paused.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/ui/UIManeger.h"

class AudioManeger;
class EffectManeger;
class GameMaster;
class ItemManeger;
class PauseButtonReceved;
class SaveManeger;
class ShareManager;
class SystemMessageManeger;
class TapControll;
class TranslattionManeger;
namespace engine {
class Button;
class CanvasGroup;
}

class PauseMenuManeger : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TemplateRef = UIManeger::TemplateRef;
    using MenuObjectData = UIManeger::MenuObjectData;

    static constexpr const char* kTopPage = "PauseTopMenu";
    static constexpr const char* kItemPage = "UseItemBoxItemGetMessage";
    static constexpr const char* kSoundPage = "SettingMenuTopMenuPause";
    static constexpr const char* kExitPage = "PauseTopMenuExit";
    static constexpr const char* kSharePicture = "image.png";
    // Seconds: the capture's wait (game time) before the time stops, the delay of a
    // "menuScaleOut" button's call, the resume after a used item, an item's refusal.
    static constexpr float kCaptureWait = 0.25f;
    static constexpr float kButtonCallDelay = 0.6f;
    static constexpr float kItemResumeDelay = 1.01f;
    static constexpr float kRefusalShown = 3.0f;
    // Above the menu canvas and the HUD while paused.
    static constexpr int kPausedSortingOrder = 20;

    ObjectRef gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<EffectManeger> effectManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<ShareManager> shareManagerScript;  // on the object "UIManeger"
    engine::Ref<TapControll> tapControllScript;
    engine::Ref<PauseButtonReceved> pauseButtonScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<SaveManeger> saveManegerScript;
    ObjectRef miniMapManeger;
    ObjectRef pauseMenuCanvasObj;  // scene: parent of fixed parts; its group gates the pause buttons
    ObjectRef menuCanvasObj;       // scene: parent of ordinary pause parts
    ObjectRef TapEffectObjCamera;  // scene: parent of 3D parts
    std::vector<MenuObjectData> menuSetObject;
    std::vector<std::string> menuInfoData;
    engine::Vector2 workV1{0, 0}, workV2{0, 0};
    engine::Vector3 workV3{0, 0, 0}, workV4{0, 0, 0}, workV5{0, 0, 0}, workV6{0, 0, 0};
    engine::Vector3 workV3zero{0, 0, 0}, workV3one{1, 1, 1};
    MenuObjectData work;
    engine::Sequence seq;
    std::vector<std::string> command;
    std::vector<std::string> positionD;
    TemplateRef setParts;
    ObjectRef parts;
    engine::Ref<engine::Button> pauseButton;
    bool dummyCallMethodFlag = false;
    float dummyCommandWaitTime = 0;
    std::string dummyMethodString;
    bool parameterCanvas = false;  // the pause button is registered and the per-frame work runs
    bool screenModeFlagOld = false;
    bool buttonCallMethodFlag = false;
    float buttonCommandWaitTime = 0;
    std::string methodString;
    std::string returnObjName;
    engine::Ref<SystemMessageManeger> SystemMessageManegerScript;

    void Start() override;
    void Update() override;

    // --- The pause reader ------------------------------------------------------------------------------
    void MenuPartsRead(std::string menuName);
    void MenuPartsInit();
    bool MenuPartsSetting(bool scaleFlag);
    void MenuButtonAllScaleIn();
    void MenuButtonAllScaleOut(std::string objName);
    void MenuPartsDestroy();
    void MenuPartsPositionChange();
    bool Set3DUiObject();
    void Set3DUiObjectSet(TemplateRef setParts);
    void Set3DUiObjectOnly(TemplateRef setParts, const std::string& setCommand);

    // --- Buttons ----------------------------------------------------------------------------------------------
    void ButtonMethodRun(const std::string& method_2, const std::string& objName, const std::string& buttonType);
    void ButtonOptionMethodRun(std::string methodName);

    // --- Operations of the pause pages (called by name) ----------------------------------------------------------
    void PauseButtonPush();
    void PauseTopMenu();
    void PauseMenuIn();
    void PauseMenuQit();
    void PauseRecover();
    void UseItemSelect();
    void SoundEffectSettingMenu();
    void GameExitMenu();
    void UseItemSelectButtonPush();
    void ErrorWindowGetOut();
    void ItemUseEffectStartPause();
    void PostShareButtonPush();
    void GameTopMenuReturn();
    void pauseOKFlagSet();
    void pauseButtonScriptGet();

    // The pause canvas's group (made when the scene gave the canvas none); null without a canvas.
    engine::CanvasGroup* PauseCanvasGroup();

private:
    void FindManagers();
    void FindSceneObjects();
    void ReadAndRun(const char* page);
    void RunLine(const std::string& line, bool pop);
    bool PlacePart(bool scaleFlag);
    void SetPauseCanvasInteractable(bool on);
    void SetPauseCanvasOrder(int order);
    void CallByName(const std::string& method);
    TapControll* HeroineTap();
    engine::Routine CaptureAndPause();
    engine::Routine LeaveWhenSpecialMoveEnds();

    std::string menuScriptName_;
    // True between a press that starts a pause and the resume: one capture, one pause.
    bool pausing_ = false;
};
