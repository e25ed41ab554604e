#pragma once
// The menu-script engine and the owner of the menu state, on the object
// "UIManeger" (beside `SystemMessageManeger` and `ShareManager`). Every public
// operation can be called by name from a menu script.
//
// The implementation is split by topic:
//   UIManeger.cpp         creation, start-up, menu state, the title initialisation
//   UIManeger_Title.cpp   the title's wait for the saved state and the way back to the opening
//   UIManeger_Home.cpp    the open tower and arena list getters, the arena lists, the restart
//   UIManeger_Banners.cpp the in-play banners (wave, room battle start, boss) and closing a menu
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class AudioManeger;
class BlackBoard;
class GameMaster;
class LevelManeger;
class SaveManeger;
class TapControll;
class TranslattionManeger;

class UIManeger : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TemplateRef = std::shared_ptr<const engine::Template>;

    // One shown menu part: its instance, landscape and portrait positions and type word.
    struct MenuObjectData {
        ObjectRef menuObject;
        engine::Vector3 VertiacalPosition{0, 0, 0};  // landscape
        engine::Vector3 HorizonPosition{0, 0, 0};    // portrait
        std::string typeName;
    };

    // Shared by the whole class; survives scene reloads within one run.
    static inline int playCounterStatic = 0;
    // True while the boost chance is offered; stored under "BoostChanceDispFlag".
    static inline bool boostChanceDispFlag = false;

    // --- References found at start -------------------------------------------------
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<LevelManeger> levelManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<TapControll> tapControllScript;  // the current heroine's, taken at each banner

    // --- Menu-script state ----------------------------------------------------------
    int menuCommandMode = 0;  // 1 while a script waits with lines left
    float waitNextTime = 0;
    bool doubleCheckFlag = false;
    bool uiManegerStartFlag = false;
    std::vector<std::string> menuInfoData;  // lines of the current script
    std::vector<MenuObjectData> menuObjectDataList;
    int nowMenuNumber = 0;
    int oldMenuNumber = 0;
    bool screenModeFlag = false;  // true in portrait
    // The menu script opened last and not closed since; "" when none. Until the
    // menu-script engine runs scripts, this is all that opening one does.
    std::string menuScriptNameNow;

    // --- Canvases and shared objects -----------------------------------------------
    ObjectRef menuCanvasObj;       // the scene object "MenuCanvas"
    ObjectRef parameterCanvasObj;  // the HUD canvas instance, set by the hub
    ObjectRef tutorialSuccessButtonObj;
    ObjectRef gameOverFadeBackImage;

    // --- Selection state shared by the home, world and workshop menus ----------------
    int SelectTowerNumber = 0;
    float SelectAreaValue = 0;
    int AreaSelectMinimapCnt = 0;
    std::array<std::string, 4> freeMessage;
    std::vector<std::string> stageAreaNameBuffer;  // the open tower list, ended by "EOF"
    int AllTowerCount = 0;
    std::vector<std::string> arenaStageNameBuffer;  // the open arena list, ended by "EOF"
    int AllArenaCount = 0;

    // --- Arena lists, one entry per open arena ------------------------------------------
    std::vector<TemplateRef> ArenaStageObject;
    std::vector<TemplateRef> ArenaBossObject;
    std::vector<std::string> ArenaBossName;
    std::vector<float> ArenaLimitTime;
    std::vector<float> ArenaTargetPoint;
    std::vector<std::string> ArenaOptionalCondition;

    // --- Short message board ------------------------------------------------------------
    std::string SPshotegeMessage1;
    std::string SPshotegeMessage2;
    bool SPshotegeMessageFlag = false;

    void Start() override;

    // --- Menu state and title ---------------------------------------------------------------
    void UIManegerInit();
    void MainTitleInfoInit();
    engine::Routine MainTitleSaveDataWait();
    void MenuPartsRead(std::string menuName);
    int MenuDispPartsCountNow();
    void MenuCanvasAccessON();
    void MenuCanvasAccessOFF();
    void ParameterCanvasAccessON();
    void ParameterCanvasAccessOFF();
    void ShortMessageWindowSet(const std::string& mes1, const std::string& mes2);
    void OpeningBackButton();
    engine::Routine OpeningBack();

    // --- Open tower and arena lists ------------------------------------------------------------
    std::string StageAreaNameGet(int num);
    std::string ArenaIDnameGet(int num);
    int ArenaStageAreaLevelGet(int num);
    float ArenaLimitTimeGet(int num);
    float ArenaTargetTimeGet(int num);
    std::string ArenaOptionalConditionGet(int num);
    std::string ArenaStageAreaNameGet(int num);
    TemplateRef BattleArenaMapObjectGet(int num);
    void BattleArenaMapSet();
    void BattleArenaBossInfoSet(int num);

    // --- In-play banners ------------------------------------------------------------------------------
    void WaveInfoInit();
    void AreaBattleStartInfoInit();
    void BossBattleInfoInit();
    void BossBattleStart();
    engine::Routine WaveInfoInitWait();
    engine::Routine AreaBattleStartInfoInitWait();
    // Closes the current menu: parts gone after 0.5 s (objName's part pulses, the
    // others shrink; "dummy" names none), pausing allowed again after 0.25 s.
    void MenuButtonAllScaleOut(std::string objName);
    // Opens the menu script "UI/" + menuName. The script engine is not in yet: the
    // name is logged and kept in `menuScriptNameNow`, nothing is shown.
    void MenuScriptOpen(const std::string& menuName);

    // --- Settings ----------------------------------------------------------------------------------
    void ResetStartGame();
    // The play's field goes: every enemy and every stage chip (rooms and doors are chips too).
    void FieldObjectDestroy();

private:
    void FindManagers();
    // Field `field` of row `num` of an open list; "" (logged) when either is missing.
    std::string OpenListField(const std::vector<std::string>& list, const char* listName, int num, size_t field);
    // The same for a field a row may lack: "" without a log line.
    std::string OpenListOptionalField(const std::vector<std::string>& list, int num, size_t field) const;
    engine::Routine AllowPauseAfter(float seconds);
    void RoomObstaclesStart();
    void HeroineTouchUnlock();
};
