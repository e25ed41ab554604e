#pragma once
// The player's hands in a headless run. The heroine's own auto play fights and
// walks; this does only what a player does around it: it turns the three auto
// switches on and, once the title has built its lists, starts the first tower
// floor auto play may fight in (a new game's first tower teaches the moves by
// hand and never plays itself), or the floor the command line named (--stage and
// --area: any tower area or arena, a random floor from the given seed). Outside
// battles it presses the direction of the auto-navigation pad that leads toward
// the next room that has not fought, and the pad's screen button when a walk gets
// nowhere, then steers her round what stopped her (a treasure box on the room's
// middle line) with the arrow keys; where the pad's roads end short of the
// floor's portal it walks her on into it the same way. It answers a locked
// door's question when she stands at one, touches her special-move target when a
// stock is full, presses the boss banner's start button, takes the next area as
// the area's portal would once every room of an authored area has fought, at the
// game-over menu chooses a continue item and continues while one lasts and
// otherwise leaves, takes the result's reward boxes (as many as the rank
// allows) and its OK back to the menus, and at the clear menu goes back to the top. The run ends back
// at the top, at a floor's end word, or when the pad leads nowhere.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ScriptedInput;
}
class AutoNavigationControllerButton;
class AutoNavigationManeger;
class AutoPlayControll;
class GameMaster;
class UIManeger;

class HeadlessPlayer : public engine::Component {
public:
    // Game seconds a walk may go without getting nearer its next way-point.
    static constexpr float kStuckSeconds = 3.0f;
    // Directions chosen in a row without getting nearer the next room before the run gives up.
    static constexpr int kFruitlessChoices = 12;
    // World units from her to a door she stands at.
    static constexpr float kDoorReach = 3.0f;
    // Game seconds the end of a play waits for its menu before the run ends.
    static constexpr double kEndMenuWait = 5.0;
    // Game seconds the pad shows before a direction is pressed.
    static constexpr double kPadReadTime = 0.4;
    // Stepping round what blocks a walk (a treasure box on the room's middle line):
    // world units aside, then past it, and the game seconds each of the two may take.
    static constexpr float kStepAside = 1.6f;
    static constexpr float kStepPast = 2.2f;
    static constexpr double kStepSeconds = 1.0;
    // World units from her to the portal she is after within which she is steered into it.
    static constexpr float kPortalSight = 5.0f;
    // Game seconds a walk by hand to the portal may take.
    static constexpr double kWalkToSeconds = 4.0;

    // Game seconds between two touches of the special-move target.
    static constexpr double kTouchInterval = 0.5;
    // Game seconds the finger rests on the target at most.
    static constexpr double kTouchHold = 1.5;

    ~HeadlessPlayer() override;

    // Plays `area` of `stage` (a tower's folder, or "ArenaStage") rather than the
    // first tower; a random first floor is made from `seed`. With `drive` false
    // the floor is only started and the heroine left to the player.
    void Plan(std::string stage, std::string area, uint64_t seed, bool drive);

    void Update() override;
    void OnDestroy() override;

    // What the run is doing; tests and the log read it.
    enum class Phase { WaitTop, Playing, Leaving, Done };
    Phase phase() const { return phase_; }
    const std::string& dungeon() const { return dungeon_; }

private:
    bool TopMenuReached(GameMaster* hub, UIManeger* ui) const;
    void Finish();
    void AutoSwitchesOn(GameMaster* hub);
    // Plans the first tower whose floors auto play may fight; false when there is none.
    bool FirstAutoPlayTower(GameMaster* hub);
    // The planned floor; false (and the reason on stderr) when the lists have no such floor.
    bool StartPlanned(GameMaster* hub, UIManeger* ui);
    // Where the random floor's portal leads: dungeon and area, empty when it has none.
    std::pair<std::string, std::string> RandomPortalDestination(GameMaster* hub) const;
    void PlayStep(GameMaster* hub, UIManeger* ui);
    // The next room of the floor that has not fought; null when none is left.
    engine::GameObject* NextRoom(GameMaster* hub) const;
    // One frame of a walk under auto navigation: watches that she gets somewhere.
    void WatchWalk(GameMaster* hub, AutoPlayControll* driver);
    // One frame with the pad up: presses the direction toward `room`. False when
    // the pad has led nowhere too many times.
    bool ChooseDirection(GameMaster* hub, engine::GameObject* room);
    // Steps over floor and road cells from every cell of the room at `at`; -1 where none leads.
    std::vector<int> DistancesFrom(const AutoNavigationManeger& search, engine::Vector3 at) const;
    // The fewest steps to the room from any cell the route crosses.
    int RouteDistance(const AutoNavigationManeger& search, const std::vector<int>& distances,
                      const std::vector<engine::Vector3>& route) const;
    // Starts walking her by hand to `target` (the portal the pad's roads end short of).
    void WalkToStart(engine::Vector3 target);
    // Starts stepping round what stopped the walk toward `wayPoint`.
    void StepAroundStart(engine::Vector3 at, engine::Vector3 wayPoint);
    // One frame of stepping round with the arrow keys; false once the steps are done.
    bool StepAround(GameMaster* hub);
    void ArrowKeys(int x, int z);
    // Opens a closed door within reach of `at` as its question would; false when there is none.
    bool OpenDoorNear(GameMaster* hub, engine::Vector3 at);
    // Moves on to the next area, if any, as its portal would.
    bool NextArea(GameMaster* hub);
    bool FloorEnded(const GameMaster* hub) const;
    // Answers the question a menu of the play asks, as a player would; true while one is open.
    bool AnswerQuestion(GameMaster* hub, UIManeger* ui);
    // While she lies dead: true, and the game-over menu answered once it shows.
    bool AnswerLostPlay(GameMaster* hub, UIManeger* ui);
    // Where she is to go next: the next room to fight, else the floor's portal; null when neither.
    engine::GameObject* NextTarget(GameMaster* hub) const;
    AutoNavigationControllerButton* Pad(GameMaster* hub) const;
    // In a battle, touches her special-move target when a stock may be spent.
    void TouchSpecialMoveTarget(GameMaster* hub);
    // Presses the shown menu button made from `part`; false when none shows.
    bool PressShown(UIManeger* ui, const char* part);
    // At the game-over menu, presses the continue item to use; false while the list is still being built.
    bool ChooseContinueItem(UIManeger* ui);
    // One frame of the result's rewards: to the boxes, choose, open, OK. True once the OK is pressed.
    bool TakeRewards(GameMaster* hub, UIManeger* ui);
    // The pointer the player's hands press, made on first use.
    engine::ScriptedInput& Hand();

    Phase phase_ = Phase::WaitTop;
    std::string planStage_;
    std::string planArea_;
    uint64_t planSeed_ = 1;
    bool drive_ = true;
    // The floor was named by the command line: the run ends with it.
    bool named_ = false;
    // The run leaves a lost play for the top.
    bool lostLeave_ = false;
    std::string dungeon_;
    std::vector<std::string> areas_;
    size_t areaIndex_ = 0;
    engine::Ref<GameMaster> hub_;
    engine::Ref<UIManeger> ui_;
    // The boss banner's button was pressed; the battle starts once the menu has shrunk.
    bool bossStartPending_ = false;
    double floorEndedAt_ = -1;
    // The question last seen and since when.
    std::string questionScript_;
    double questionSince_ = 0;
    engine::Ref<engine::GameObject> answered_;
    std::shared_ptr<engine::ScriptedInput> hand_;
    bool touching_ = false;
    double touchedAt_ = -1e9;
    // Rooms behind a door she holds no key for.
    std::vector<engine::Ref<engine::GameObject>> lockedOut_;
    // The walk being watched.
    float bestWayPointDistance_ = 0;
    int wayPointIndex_ = -1;
    float stuckTime_ = 0;
    // The pad: when it was first seen up, and how the last choices went.
    double padSeenAt_ = -1;
    int bestRoomDistance_ = -1;
    int fruitlessChoices_ = 0;
    engine::Ref<engine::GameObject> choiceRoom_;
    // Time with neither a walk nor the pad, outside battles.
    float idleTime_ = 0;
    // Stepping round an obstacle: 0 not, 1 aside, 2 past it, 3 walking to
    // `stepTarget_`; the unit directions
    // (world x and z) of each step, where it began and when.
    int stepPhase_ = 0;
    std::array<int, 2> stepAside_{};
    std::array<int, 2> stepPast_{};
    engine::Vector3 stepFrom_{0, 0, 0};
    engine::Vector3 stepTarget_{0, 0, 0};
    double stepSince_ = 0;
    // Stalls stepped round so far; every other one goes round the other side.
    int stepCount_ = 0;
    // The target last walked to by hand, so that a walk to it is tried once.
    engine::Ref<engine::GameObject> portalOf_;
    bool portalWalked_ = false;
    // The result's rewards: how far the hands have gone, and when the last screen was answered.
    int rewardStep_ = 0;
    double rewardStepAt_ = 0;
    // The arrow keys held: world x and z, each -1, 0 or 1.
    std::array<int, 2> keysHeld_{};
};
